import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui

// A round link button of the About header: the icon in the tint on a tinted disc with a ring;
// under the pointer the disc and ring brighten, the button grows a little and, in the premium
// look, glows; with transitions on the change eases out over 0.16 s, without them it is at once.
Item {
    id: button
    property color tint: Theme.appGreen
    property string appVisual: "premium"
    property string tooltip: ""
    property string symbol: ""          // a symbol icon; empty: the content given below
    default property alias iconContent: iconHolder.data
    signal clicked()

    readonly property bool isHovered: area.containsMouse
    readonly property bool transitions: AppSettings.enableTransitions.value === true

    width: 34
    height: 34
    scale: isHovered ? 1.07 : 1.0
    Behavior on scale { enabled: button.transitions; NumberAnimation { duration: 160; easing.type: Easing.OutQuad } }
    Basic.ToolTip.visible: area.containsMouse && tooltip !== ""
    Basic.ToolTip.text: tooltip

    Rectangle {
        id: disc
        objectName: "headerButtonDisc"
        anchors.fill: parent
        radius: width / 2
        color: Look.alpha(button.tint, button.isHovered ? 0.28 : 0.12)
        border.width: 1
        border.color: Look.alpha(button.tint, button.isHovered ? 0.95 : 0.58)
        // The disc and the ring brighten with the scale, on the same ease.
        Behavior on color { enabled: button.transitions; ColorAnimation { duration: 160; easing.type: Easing.OutQuad } }
        Behavior on border.color { enabled: button.transitions; ColorAnimation { duration: 160; easing.type: Easing.OutQuad } }
        layer.enabled: glowSwitch.on
        layer.effect: PremiumGlow { glowColor: button.tint; active: true; glowRadius: 11; glowOpacity: 0.34 }
    }
    SymbolIcon {
        anchors.centerIn: parent
        visible: button.symbol !== ""
        symbol: button.symbol
        size: 16
        weight: Font.DemiBold
        color: button.tint
    }
    Item {
        id: iconHolder
        anchors.centerIn: parent
        width: 17
        height: 17
    }
    // Off only after the hover event: see LayerSwitch.
    LayerSwitch { id: glowSwitch; when: button.appVisual === "premium" && button.isHovered }
    PressArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
}
