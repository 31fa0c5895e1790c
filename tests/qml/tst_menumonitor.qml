import QtQuick
import QtTest
import Sorvana.Ui
import Sorvana.Monitor

// The menu-bar popover's switches: which items show, and how showing and closing it drive the
// sampler.
Item {
    id: scene
    width: 400
    height: 400

    Component {
        id: samplerComponent
        QtObject {
            property double cpuUsage: 0.999
            property double ramUsage: 0.5
            property double ramHealth: 1
            property double diskUsage: 0.25
            property double networkUploadRate: 999
            property double networkDownloadRate: 1000
            property var batteryLevel: 0.8
            property string batteryState: "Charging"
            property var starts: []
            property int stops: 0
            function startMonitoring(interval) { starts = starts.concat([interval]) }
            function stopMonitoringUnlessScreenShown() { stops += 1 }
        }
    }
    Component {
        id: popoverComponent
        MenuMonitorView {}
    }

    TestCase {
        name: "MenuMonitorView"
        when: windowShown

        function init() { TestDefaults.clear() }
        function make() {
            const sampler = createTemporaryObject(samplerComponent, scene)
            const popover = createTemporaryObject(popoverComponent, scene, { manager: sampler })
            verify(popover)
            return popover
        }
        function texts(item, out) {
            if (item.text !== undefined && item.visible)
                out.push(String(item.text))
            for (let i = 0; i < item.children.length; ++i)
                if (item.children[i].visible)
                    texts(item.children[i], out)
            return out
        }

        function test_allItemsOffLeavesTheNote() {
            for (const key of ["showMonitorCPU", "showMonitorRAM", "showMonitorSSD", "showMonitorNet", "showMonitorBattery"])
                TestDefaults.set(key, false)
            const shown = texts(make(), [])
            verify(shown.indexOf(qsTr("system_monitor_no_items_selected")) >= 0)
            verify(shown.indexOf("99%") < 0)
        }

        function test_tilesShowWholePercentsAndTheRows() {
            const shown = texts(make(), [])
            verify(shown.indexOf("99%") >= 0, shown)
            verify(shown.indexOf("↑ 999 B/s  ↓ 1.0 KB/s") >= 0, shown)
            verify(shown.indexOf("80% • Charging") >= 0, shown)
        }

        function test_showingStartsAtTheStoredRateAndClosingFollowsKeepInBackground() {
            TestDefaults.set("menuMonitorRefreshRate", "5")
            let p = make()
            p.popoverShown()
            compare(p.manager.starts, [5])
            p.popoverClosed()
            compare(p.manager.stops, 0) // keepInBackground is on while absent
            TestDefaults.set("keepInBackground", false)
            TestDefaults.set("menuMonitorRefreshRate", "auto")
            p = make()
            p.popoverShown()
            compare(p.manager.starts, [2])
            p.popoverClosed()
            compare(p.manager.stops, 1)
        }
    }
}
