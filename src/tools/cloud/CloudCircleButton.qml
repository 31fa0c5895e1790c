import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui

// The round header buttons of the cloud-file screen (reanalyse, settings): the accent symbol on
// the card colour in the premium look, a white symbol on the accent otherwise; an outline that
// brightens on hover, and with transitions on a slight growth and an accent shadow.
Item {
    id: button
    property string symbol
    property color accent: Theme.appGreen
    property string tip
    property bool hovered: area.containsMouse
    readonly property bool grows: hovered && Look.transitions
    signal clicked()

    width: 34
    height: 34
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        scale: button.grows ? 1.08 : 1
        Behavior on scale { enabled: Look.animate; Spring { response: 0.25; dampingFraction: 0.78 } }
        color: Look.premium ? Theme.premiumGreenSurface : button.accent
        border.width: 1
        border.color: Look.alpha(button.accent, button.hovered ? 0.55 : 0.22)
        layer.enabled: shadowSwitch.on
        layer.effect: Shadow { shadowColor: Look.alpha(button.accent, 0.18); shadowRadius: 8; offsetY: 0 }
        SymbolIcon {
            anchors.centerIn: parent
            symbol: button.symbol
            size: 16
            weight: Font.DemiBold
            color: Look.premium ? button.accent : "white"
        }
    }
    LayerSwitch { id: shadowSwitch; when: button.grows }
    PressArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.clicked()
    }
    Basic.ToolTip.visible: area.containsMouse && tip.length > 0
    Basic.ToolTip.text: tip
    Basic.ToolTip.delay: 600
}
