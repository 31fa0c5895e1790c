import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui
import Sorvana.Tools.Shredder

// The gear in the header (and in the intro's header) with the six safety switches.
Item {
    property Item screen: null // the ShredderView (a component in its own file does not see its ids)
    id: gear
    objectName: "settingsButton"
    readonly property bool hovered: gearHover.hovered
    readonly property bool hoverShown: hovered && screen.transitions
    implicitWidth: 34
    implicitHeight: 34
    scale: hoverShown ? 1.08 : 1
    Behavior on scale { enabled: screen.transitions; Spring { response: 0.25; dampingFraction: 0.78 } }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: screen.premium ? screen.surface : screen.appGreen
        border.width: 1
        border.color: Look.alpha(screen.appGreen, gear.hovered ? 0.55 : 0.22)
        layer.enabled: gear.hoverShown
        layer.effect: Shadow { shadowColor: Look.alpha(screen.appGreen, 0.18); shadowRadius: 8 }
    }
    SymbolIcon {
        anchors.centerIn: parent
        symbol: "gearshape.fill"
        size: 16
        weight: Font.DemiBold
        color: screen.premium ? screen.appGreen : "white"
    }
    HoverHandler { id: gearHover; cursorShape: Qt.PointingHandCursor }
    PressArea { anchors.fill: parent; onClicked: Look.withTransitionPreference(() => { popover.visible ? popover.close() : popover.open() }) }
    Basic.ToolTip.visible: hovered
    Basic.ToolTip.delay: 800
    Basic.ToolTip.text: qsTr("shredder_settings_help")

    TransitionAwarePopup {
        id: popover
        objectName: "settingsPopover"
        y: gear.height + 8
        x: Math.min(0, gear.width - width)
        width: 390
        padding: screen.premium ? 18 : 14
        closePolicy: Basic.Popup.CloseOnEscape | Basic.Popup.CloseOnPressOutside
        background: Rectangle { radius: 14; color: screen.premium ? screen.deepSurface : Theme.windowBackground; border.width: 1; border.color: Look.alpha(screen.appGreen, 0.22) }
        contentItem: ShredderSafetySettings { screen: gear.screen }
    }
}
