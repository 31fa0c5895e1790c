import QtQuick
import Sorvana.Ui
import Sorvana.Settings
import Sorvana.Devtools

// The update card in each state its service publishes (the last: an update was installed), the
// uninstall card and the uninstall confirmation, side by side:
//   sorvana-shot tests/settings/shots/UpdateCardsShot.qml out.png --size 1500x1300 [--lang de]
Rectangle {
    id: shot
    width: 1500
    height: 1300
    color: "#0c1410"

    // What a card takes of the settings screen.
    component Screen: Item {
        property QtObject updateManager: null
        property bool showingUninstallPopup: false
        readonly property color appGreen: Qt.rgba(0.12, 0.65, 0.25, 1)
        readonly property real controlWidth: 160
        readonly property var openDropdown: host.openDropdown
        readonly property bool anyDropdownOpen: openDropdown !== null && openDropdown !== undefined
        property alias dropdowns: host
        DropdownHost { id: host }
    }
    readonly property var states: [
        { checking: false, available: false, version: "", message: "" },
        { checking: true, available: false, version: "", message: qsTr("updates_checking") },
        { checking: false, available: true, version: "1.4.0 (140)", message: qsTr("updates_available_status").replace("%@", "1.4.0 (140)") },
        { checking: false, available: false, version: "", message: "You're up to date!" },
        { checking: false, available: false, version: "", message: "Sorvana Dazovur can't be updated if it's running from the location it was downloaded to." },
        { checking: false, available: false, version: "", message: "An error occurred while parsing the update feed." },
        { checking: false, available: false, version: "", message: qsTr("settings_restart_update_message_format").replace("%@", "1.4.0") },
    ]

    Grid {
        x: 20
        y: 20
        columns: 3
        spacing: 16
        Repeater {
            model: shot.states
            Item {
                id: cell
                required property var modelData
                width: 470
                height: card.implicitHeight
                Screen {
                    id: fakeScreen
                    updateManager: UpdateSceneFixture {
                        checking: cell.modelData.checking
                        available: cell.modelData.available
                        version: cell.modelData.version
                        message: cell.modelData.message
                    }
                }
                UpdateSettingsCard { id: card; width: parent.width; screen: fakeScreen }
            }
        }
    }

    Item {
        x: 20
        y: 780
        width: 470
        height: 260
        Screen { id: closedScreen }
        UninstallSettingsCard { width: parent.width; screen: closedScreen }
    }
    Item {
        x: 510
        y: 780
        width: 970
        height: 500
        Screen { id: openScreen; showingUninstallPopup: true }
        UninstallSettingsCard { width: 470; screen: openScreen }
        UninstallConfirmation { anchors.fill: parent; screen: openScreen }
    }
}
