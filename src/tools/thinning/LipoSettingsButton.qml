import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui

// The gear of the header and the intro, with the settings popover it opens.
ToolHeaderButton {
    id: gear
    objectName: "settingsButton"
    property Item screen: null
    property QtObject controller: null
    property DropdownHost dropdowns: null
    symbol: "gearshape.fill"
    tip: qsTr("lipo_settings_help")
    onClicked: Look.withTransitionPreference(() => { controller.settingsOpen = !controller.settingsOpen })
    HoverHandler { cursorShape: Qt.PointingHandCursor }
    TransitionAwarePopup {
        id: popover
        objectName: "settingsPopover"
        y: gear.height + 8
        x: Math.min(0, gear.width - width)
        width: 390
        padding: screen.premium ? 18 : 14
        // The intro's gear and the header's share the flag; only the one on screen opens.
        visible: controller.settingsOpen && gear.visible
        onClosed: controller.settingsOpen = false
        closePolicy: Basic.Popup.CloseOnEscape | Basic.Popup.CloseOnPressOutside
        background: Rectangle { radius: 14; color: screen.premium ? screen.base : Theme.windowBackground; border.width: 1; border.color: Look.alpha(screen.appGreen, 0.22) }
        contentItem: LipoSettingsPanel { screen: gear.screen; controller: gear.controller; dropdowns: gear.dropdowns }
    }
}
