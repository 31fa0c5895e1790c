import QtQuick
import QtTest
import Sorvana.Ui
import Sorvana.Monitor

// The system monitor screen's state switches and its process rows, and the status item's popover
// window around the menu-bar monitor's content.
Item {
    id: scene
    width: 1100
    height: 1600

    Component {
        id: screenComponent
        QtObject {
            property QtObject manager: QtObject {
                property double cpuUsage: 0.3
                property double ramUsage: 0.5
                property double ramHealth: 1
                property double totalRAM: 8e9
                property double activeRAM: 4e9
                property double freeRAM: 4e9
                property double diskUsage: 0.4
                property double networkUploadRate: 10
                property double networkDownloadRate: 20
                property var batteryLevel: null
                property var topCPUProcesses: [
                    { id: 41, pid: 41, startTime: 7001, command: "first", icon: "", value: 20 },
                    { id: 42, pid: 42, startTime: 7002, command: "second", icon: "", value: 10 }]
                property var topRAMProcesses: []
                property var topDiskProcesses: []
                property var topNetworkProcesses: []
                property var batteryAssertionProcesses: []
                function startMonitoring(interval) {}
                function stopMonitoring() {}
            }
            property string notificationStatus: "authorized"
            property bool cpuListOpen: true
            property bool ramListOpen: false
            property bool diskListOpen: false
            property bool networkListOpen: false
            property bool assertionsListOpen: false
            property var terminated: []
            function appear() {}
            function disappear() {}
            function toggleList(list) {}
            function terminate(pid, start) { terminated = terminated.concat([[pid, start]]) }
        }
    }
    Component {
        id: viewComponent
        MonitorSettingsView { width: 1100; height: 1600 }
    }

    TestCase {
        name: "MonitorScreen"
        when: windowShown

        function init() {
            TestDefaults.clear()
            TestDefaults.set("enableTransitions", false)
        }
        function make() {
            const screen = createTemporaryObject(screenComponent, scene)
            const view = createTemporaryObject(viewComponent, scene, { screen: screen })
            verify(view)
            return view
        }
        function collect(item, pred, out) {
            if (pred(item))
                out.push(item)
            for (let i = 0; i < item.children.length; ++i)
                collect(item.children[i], pred, out)
            return out
        }
        function shownTexts(item) {
            const out = []
            const walk = it => {
                if (!it.visible)
                    return
                if (it.text !== undefined)
                    out.push(String(it.text))
                for (let i = 0; i < it.children.length; ++i)
                    walk(it.children[i])
            }
            walk(item)
            return out
        }
        function rowOf(view, pid) {
            const rows = collect(view, it => it.row !== undefined && it.cpuValue !== undefined && it.row && it.row.pid === pid, [])
            compare(rows.length, 1, "one row for pid " + pid)
            return rows[0]
        }
        function terminateArea(row) {
            const areas = collect(row, it => it instanceof MouseArea, [])
            compare(areas.length, 1)
            return areas[0]
        }

        function test_theIntroUntilItIsSkipped() {
            let view = make()
            verify(shownTexts(view).indexOf(qsTr("tool_intro_open_tool")) >= 0)
            TestDefaults.set("skipIntro_systemmonitor", true)
            view = make()
            verify(shownTexts(view).indexOf(qsTr("tool_intro_open_tool")) < 0)
            verify(shownTexts(view).indexOf(qsTr("system_monitor_title")) >= 0)
        }

        // Without a tray the status monitor and "keep running" switch on and do nothing: the
        // monitoring settings say why.
        function test_withoutATrayTheMonitoringSettingsSaySo() {
            TestDefaults.set("skipIntro_systemmonitor", true)
            TestDefaults.set("enableMenuMonitor", true)
            const view = make()
            verify(shownTexts(view).indexOf(qsTr("system_monitor_no_tray_note")) < 0)
            Look.systemTrayAvailable = false
            verify(shownTexts(view).indexOf(qsTr("system_monitor_no_tray_note")) >= 0)
            verify(shownTexts(view).indexOf(qsTr("system_monitor_keep_background")) >= 0)
            Look.systemTrayAvailable = true
        }

        function test_theDeniedNoticeFollowsTheNotificationStatus() {
            TestDefaults.set("skipIntro_systemmonitor", true)
            TestDefaults.set("enableMenuMonitor", true)
            TestDefaults.set("systemMonitorCPUAlertEnabled", true)
            const view = make()
            verify(shownTexts(view).indexOf(qsTr("system_monitor_notifications_denied")) < 0)
            view.screen.notificationStatus = "denied"
            verify(shownTexts(view).indexOf(qsTr("system_monitor_notifications_denied")) >= 0)
        }

        // The button of a row that is not hovered is not there to click: after a reload put
        // another process under a still pointer, a click cannot end that process.
        function test_terminateTakesClicksOnlyOnTheHoveredRowWithItsStartTime() {
            TestDefaults.set("skipIntro_systemmonitor", true)
            const view = make()
            const first = rowOf(view, 41)
            const second = rowOf(view, 42)
            view.hoveredProcessID = 41
            const idle = terminateArea(second)
            verify(!idle.enabled || !idle.parent.visible)
            const area = terminateArea(first)
            verify(area.enabled && area.parent.visible)
            mouseClick(area)
            compare(view.screen.terminated, [[41, 7001]])
            view.hoveredProcessID = -1
            verify(!terminateArea(first).parent.visible)
        }

        // Each sample gives the cards new lists of rows and rates: the texts on screen take the
        // new values in place instead of being built again every second.
        function test_aSampleChangesTheCardsTextsInPlace() {
            TestDefaults.set("skipIntro_systemmonitor", true)
            const view = make()
            const bytes = collect(view, it => it.text === MonitorText.bytes(4e9) && it.visible, [])
            compare(bytes.length, 2, "in use and free")
            const upload = collect(view, it => it.text === MonitorText.rate(10) && it.visible, [])
            compare(upload.length, 1)
            view.screen.manager.activeRAM = 5e9
            view.screen.manager.networkUploadRate = 30
            compare(bytes.map(t => t.text).sort(), [MonitorText.bytes(4e9), MonitorText.bytes(5e9)].sort())
            compare(upload[0].text, MonitorText.rate(30))
            verify(bytes.every(t => t.parent !== null && t.visible))
        }

        // Fault: without a battery the battery card showed no gauge at all. Without a level its
        // gauge reads 0 % over an empty arc, and its collapsed header shows no value.
        function test_withoutABatteryTheGaugeReadsZeroOverAnEmptyArc() {
            TestDefaults.set("skipIntro_systemmonitor", true)
            const view = make()
            const batteryRing = () => collect(view, it => it.drawn !== undefined && it.visible && it.parent.visible
                                              && it.value === 0, [])
            compare(batteryRing().length, 1, "one gauge at 0")
            compare(batteryRing()[0].drawn, 0)
            verify(shownTexts(view).indexOf(MonitorText.percent(0)) >= 0, shownTexts(view).join("|"))
            view.screen.manager.batteryLevel = 0.8
            verify(shownTexts(view).indexOf(MonitorText.percent(0.8)) >= 0)
            compare(batteryRing().length, 0)
            view.screen.manager.batteryLevel = null
            verify(shownTexts(view).indexOf(MonitorText.percent(0.8)) < 0)
            TestDefaults.set("isBatteryCardExpanded", false)
            verify(shownTexts(view).indexOf(MonitorText.percent(0)) < 0, "no value in the collapsed header")
        }

        // Fault: a ring was painted only when its value moved, so on coming back to the screen
        // the disk's ring, whose use had not moved since, stayed blank. Each ring shows the value
        // it was made with, and follows it.
        function test_aRingShowsItsValueWithoutWaitingForItToMove() {
            TestDefaults.set("skipIntro_systemmonitor", true)
            const view = make()
            // The battery's gauge, without a battery here, reads 0 (its own case below).
            const rings = collect(view, it => it.drawn !== undefined && it.tint !== undefined && it.visible && it.value > 0, [])
            compare(rings.length, 3, "processor, memory and disk")
            // On the middle of the stroke, in the ring's own coordinates: at the top, where every
            // arc begins; on the right, a quarter of the way round; at the bottom, half of it.
            const at = (ring, where) => where === "top" ? [ring.width / 2, 5] : where === "right" ? [ring.width - 5, ring.height / 2]
                                                                                 : [ring.width / 2, ring.height - 5]
            const tinted = (ring, where) => {
                const p = ring.mapToItem(scene, at(ring, where)[0], at(ring, where)[1])
                const c = grabImage(scene).pixel(Math.round(p.x), Math.round(p.y))
                return Math.abs(c.r - ring.tint.r) < 0.2 && Math.abs(c.g - ring.tint.g) < 0.2 && Math.abs(c.b - ring.tint.b) < 0.2
            }
            waitForRendering(view)
            for (const ring of rings) {
                verify(ring.drawn > 0)
                tryVerify(() => tinted(ring, "top"), 3000, "the ring at " + ring.drawn + " shows no arc")
                compare(tinted(ring, "right"), ring.drawn > 0.27, "a quarter of the way round, at " + ring.drawn)
                if (ring.drawn < 0.45)
                    verify(!tinted(ring, "bottom"), "the ring at " + ring.drawn + " is drawn beyond its value")
            }
            // A value that moves moves the arc.
            view.screen.manager.diskUsage = 0.75
            const disk = rings.filter(r => Math.abs(r.value - 0.75) < 1e-9)
            compare(disk.length, 1)
            tryVerify(() => tinted(disk[0], "bottom"), 3000, "the disk's ring did not follow its value")
        }

        function test_rowsWithoutAnEntryShowTheTerminalSymbol() {
            TestDefaults.set("skipIntro_systemmonitor", true)
            const view = make()
            const row = rowOf(view, 41)
            const symbols = collect(row, it => it.symbol === "terminal" && it.visible, [])
            compare(symbols.length, 1)
        }

        // The level field was held to its card's range at every keystroke, so on a 5–100 card
        // the "1" of "15" became 5 under the typing.
        // Seen: the refresh rate's, the cooldown's and the alert levels' boxes stayed the style's
        // white on the dark surfaces. Each is dark with light text, in either look.
        function test_theNumberBoxesAreDrawnInTheScreensColours_data() {
            return [{ tag: "premium", look: "premium" }, { tag: "dark", look: "system" }]
        }
        function test_theNumberBoxesAreDrawnInTheScreensColours(data) {
            TestDefaults.set("appVisual", data.look)
            TestDefaults.set("skipIntro_systemmonitor", true)
            TestDefaults.set("enableMenuMonitor", true)
            const view = make()
            const fields = collect(view, it => it.placeholderText !== undefined && it.background !== undefined && it.echoMode !== undefined, [])
            compare(fields.length, 6) // the refresh rate, the cooldown and four alert levels
            for (const f of fields) {
                verify(f.background.color.hslLightness < 0.3, "a dark box: " + f.background.color)
                verify(f.color.hslLightness > 0.7, "light text: " + f.color)
            }
        }

        // Seen: a switch that was off sank into the dark surface as a flat grey patch. Off, its
        // track keeps an edge lighter than the track itself; on, it is the green track alone.
        function test_anOffSwitchKeepsItsEdgeOnTheDarkSurface() {
            TestDefaults.set("appVisual", "system")
            TestDefaults.set("skipIntro_systemmonitor", true)
            TestDefaults.set("enableMenuMonitor", true)
            TestDefaults.set("systemMonitorCPUAlertEnabled", true)
            const view = make()
            const tracks = collect(view, it => it.objectName === "switchTrack", [])
            verify(tracks.length > 4)
            let off = 0
            for (const t of tracks) {
                const on = t.parent.checked
                compare(t.border.width, on ? 0 : 1)
                if (!on) {
                    ++off
                    verify(t.border.color.a > t.color.a, "the edge is drawn stronger than the track")
                }
            }
            verify(off > 0)
        }

        function test_anAlertLevelIsHeldToItsRangeOnlyWhenItsEditingEnds() {
            TestDefaults.set("skipIntro_systemmonitor", true)
            TestDefaults.set("enableMenuMonitor", true)
            TestDefaults.set("systemMonitorCPUAlertEnabled", true)
            TestDefaults.set("systemMonitorCPUAlertLevel", 90)
            const view = make()
            const fields = collect(view, it => it.objectName === "alertLevelField", [])
            compare(fields.length, 4)
            const cpu = fields[0]
            const type = (keys) => {
                cpu.forceActiveFocus()
                cpu.selectAll()
                for (const k of keys)
                    keyClick(k)
            }
            type([Qt.Key_1, Qt.Key_5])
            compare(cpu.text, "15")
            compare(TestDefaults.value("systemMonitorCPUAlertLevel"), 90)
            keyClick(Qt.Key_Return)
            compare(TestDefaults.value("systemMonitorCPUAlertLevel"), 15)
            type([Qt.Key_3, Qt.Key_Return])
            compare(TestDefaults.value("systemMonitorCPUAlertLevel"), 5)
            compare(cpu.text, "5")
            // A text that reads as no level keeps the stored one.
            type([Qt.Key_0, Qt.Key_Return])
            compare(TestDefaults.value("systemMonitorCPUAlertLevel"), 5)
            compare(cpu.text, "5")
        }
    }

    TestCase {
        name: "StatusPopover"
        when: windowShown

        function init() { TestDefaults.clear() }
        function popover() {
            const c = Qt.createComponent("qrc:/Sorvana/App/StatusPopover.qml")
            compare(c.status, Component.Ready, c.errorString())
            const w = createTemporaryObject(c, scene, { contentUrl: "qrc:/Sorvana/Monitor/MenuMonitorView.qml" })
            verify(w)
            return w
        }
        function content(w) {
            for (let i = 0; i < w.contentItem.children.length; ++i) {
                const child = w.contentItem.children[i]
                if (child.item !== undefined && child.item && child.item.popoverShown !== undefined)
                    return child.item
            }
            return null
        }

        // Not the old fixed 210: the window follows its content, so nothing is cut when the
        // content is taller (longer texts, more rows), and it shrinks again when items go.
        function test_theWindowIsAsTallAsItsContent() {
            const w = popover()
            const view = content(w)
            verify(view)
            tryVerify(() => view.implicitHeight > 0)
            compare(w.height, view.implicitHeight)
            verify(w.height !== 210)
            const tall = w.height
            for (const key of ["showMonitorNet", "showMonitorBattery"])
                TestDefaults.set(key, false)
            const shorter = popover()
            const shorterView = content(shorter)
            tryVerify(() => shorterView.implicitHeight > 0)
            verify(shorterView.implicitHeight < tall)
            compare(shorter.height, shorterView.implicitHeight)
        }
    }
}
