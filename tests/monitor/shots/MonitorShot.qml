import QtQuick
import Sorvana.Monitor

// The system monitor screen over fixture readings. `lists` opens the CPU and battery lists,
// `denied` shows the notifications-denied notice.
Item {
    id: shot
    width: 1100
    height: 1500
    property bool lists: false
    property bool denied: false
    property bool withBattery: true
    MonitorSettingsView {
        anchors.fill: parent
        screen: QtObject {
            property QtObject manager: FixtureManager { withBattery: shot.withBattery }
            property string notificationStatus: shot.denied ? "denied" : "authorized"
            property bool cpuListOpen: shot.lists
            property bool ramListOpen: false
            property bool diskListOpen: shot.lists
            property bool networkListOpen: false
            property bool assertionsListOpen: shot.lists
            function appear() {}
            function disappear() {}
            function toggleList(list) {}
            function terminate(pid, start) {}
        }
    }
}
