import QtQuick
import Sorvana.Monitor

// The menu-bar popover over fixture readings (its settings come from --set).
Item {
    id: shot
    width: 360
    height: popover.implicitHeight
    property bool withBattery: true
    MenuMonitorView {
        id: popover
        width: 360
        manager: FixtureManager { withBattery: shot.withBattery }
    }
}
