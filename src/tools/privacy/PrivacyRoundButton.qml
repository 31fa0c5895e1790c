import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Sorvana.Ui

// A round header button of the privacy screen: the symbol in the accent on the card colour in the
// premium look, white on the accent otherwise; under the pointer its ring brightens and, with
// transitions on, it grows a little and casts a shadow in the accent.
T.AbstractButton {
    id: control
    property string symbol
    property real symbolSize: 16
    property color accent: Theme.appGreen
    property bool premium: true
    property string tooltip

    implicitWidth: 34
    implicitHeight: 34
    hoverEnabled: true
    readonly property bool lifted: hovered && Look.transitions
    scale: lifted ? 1.08 : 1
    Behavior on scale { enabled: Look.animate; Spring { response: 0.25; dampingFraction: 0.78 } }
    ToolTip.visible: hovered && tooltip !== ""
    ToolTip.text: tooltip
    ToolTip.delay: 600

    background: Rectangle {
        radius: width / 2
        color: control.premium ? Theme.premiumGreenSurface : control.accent
        border.width: 1
        border.color: Look.alpha(control.accent, control.hovered ? 0.55 : 0.22)
        layer.enabled: true
        layer.effect: Shadow { shadowColor: control.lifted ? Look.alpha(control.accent, 0.18) : "transparent"; shadowRadius: 8 }
    }
    contentItem: Item {
        SymbolIcon {
            anchors.centerIn: parent
            symbol: control.symbol
            size: control.symbolSize
            weight: Font.DemiBold
            color: control.premium ? control.accent : "white"
        }
    }
}
