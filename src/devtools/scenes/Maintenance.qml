import QtQuick
import Sorvana.Core
import Sorvana.Tools.Maintenance

// The maintenance screen over a stand-in of its manager:
//   sorvana-shot src/devtools/scenes/Maintenance.qml out.png --prop face=badges --set skipIntro_maintenance=true
// Faces: "intro", "diagnosing", "badges" (every status badge, several selected), "one" (one
// task selected), "none" (nothing selected), "executing".
Item {
    id: scene
    width: 1000
    height: 900
    property string face: "badges"

    readonly property var rows: [
        // type, symbol, speed, status kind, badge text, detail, symbol, tone, selected, tm, reason
        ["purgeableSpace", "internaldrive", "slow", "unavailable", qsTr("unavailable"), "", "", 1, false, false, true],
        ["periodicScripts", "terminal", "fast", "needsAttention", Strings.format(qsTr("maintenance_periodic_delayed"), [12]), "", "", 1, true, false, false],
        ["reindexSpotlight", "magnifyingglass", "verySlow", "skipped", qsTr("maintenance_skipped"), qsTr("maintenance_spotlight_battery"), "pause.circle", 2, false, false, false],
        ["speedUpMail", "envelope", "fast", "completed", qsTr("maintenance_mail_success"), "", "checkmark.circle.fill", 3, false, false, false],
        ["rebuildLaunchServices", "list.bullet.rectangle.portrait", "slow", "failed", qsTr("error"), "", "xmark.circle", 4, false, false, false],
        ["timeMachineSnapshots", "clock.arrow.2.circlepath", "slow", "needsAttention", Strings.format(qsTr("maintenance_tm_snapshots_found"), [2]), "", "", 1, false, true, false],
        ["flushDNSCache", "network", "fast", "needsAttention", qsTr("maintenance_ready_to_run"), "", "", 1, true, false, false],
        ["resetLaunchpad", "square.grid.3x3.fill", "fast", "good", qsTr("ok"), "", "checkmark.circle", 3, false, false, false],
    ]
    readonly property var titleKeys: ({
        purgeableSpace: "maintenance_purgeable", periodicScripts: "maintenance_periodic", reindexSpotlight: "maintenance_spotlight",
        speedUpMail: "maintenance_mail", rebuildLaunchServices: "maint_lsregister", timeMachineSnapshots: "maint_tm_snapshots",
        flushDNSCache: "maint_flush_dns", resetLaunchpad: "maint_reset_launchpad"
    })
    readonly property var speedColors: ({ fast: "#1fa640", slow: "#ff9500", verySlow: "#f2471f" })
    readonly property var speedKeys: ({ fast: "custom_scan_speed_fast", slow: "custom_scan_speed_slow", verySlow: "custom_scan_speed_very_slow" })

    ListModel { id: taskModel }
    Component.onCompleted: {
        for (const r of rows) {
            const selected = face === "none" ? false : face === "one" ? r[0] === "flushDNSCache" : r[8]
            taskModel.append({
                type: r[0], title: qsTr(titleKeys[r[0]] + "_title"), taskDescription: qsTr(titleKeys[r[0]] + "_desc"),
                speedLabel: qsTr(speedKeys[r[2]]), speedColor: speedColors[r[2]], symbol: r[1], status: r[3], statusText: "",
                isSelected: selected, badgeShown: true, badgeText: r[4], badgeDetail: r[5], badgeSymbol: r[6], badgeTooltip: "",
                badgeTone: r[7], showsTimeMachineWarning: r[9], showsReasonButton: r[10], reasonText: "Unavailable (Debian GNU/Linux 12 (bookworm))"
            })
        }
    }
    readonly property int selected: face === "none" ? 0 : face === "one" ? 1 : 2

    QtObject {
        id: fakeManager
        property ListModel tasks: taskModel
        property bool isScanning: scene.face === "diagnosing"
        property bool isExecuting: scene.face === "executing"
        property bool hasScanned: scene.face !== "intro"
        property bool allUnchecked: false
        property real executionProgress: 0.4
        property string currentlyExecutingTaskName: qsTr("maint_flush_dns_title")
        property int selectedCount: scene.selected
        property string selectionSummaryText: scene.selected === 0 ? qsTr("maintenance_no_tasks_selected")
            : Strings.format(qsTr(scene.selected === 1 ? "maintenance_selected_single" : "maintenance_selected_many"), [scene.selected])
        property string executeButtonText: qsTr(scene.selected === 1 ? "maintenance_execute_task" : "maintenance_execute_tasks")
        function runDiagnosticScan() {}
        function authorizeAndExecute() {}
        function toggleSelection(t) {}
        function deselectAll() {}
        function refreshTexts() {}
    }

    MaintenanceView {
        anchors.fill: parent
        manager: fakeManager
        forceIntro: scene.face === "intro"
    }
}
