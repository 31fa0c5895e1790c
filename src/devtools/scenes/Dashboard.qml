import QtQuick
import Sorvana.Core
import Sorvana.Dashboard

// The home dashboard over a stand-in of its state:
//   sorvana-shot src/devtools/scenes/Dashboard.qml out.png --prop face=start
// Faces: "start" (returning user, complete depth, fresh score), "first" (new user, never
// measured), "busy" (a scan runs), "none" (no tool shown), "custom" (the custom-scan panel),
// "progress" (a scan under way), "cleaning" (a one-click cleanup under way), "summary" (after a
// scan), "batchReport" and "cleanupReport" (the report sheets over the start screen),
// "trashedReport" (the report sheet of large files moved to the Trash).
Item {
    id: scene
    width: 1100
    height: 760
    property string face: "start"

    readonly property bool scanning: face === "progress" || face === "cleaning"
    Component.onCompleted: {
        if (face === "start" || face === "summary" || face === "batchReport") {
            AppHealthManager.currentScore = 85
            AppHealthManager.lastScanDate = new Date(Date.now() - 10 * 60 * 1000)
        } else if (face === "busy") {
            AppHealthManager.currentScore = 60
            AppHealthManager.lastScanDate = new Date(Date.now() - 30 * 3600 * 1000)
        }
    }

    QtObject {
        id: fakeState
        property string marketingName: ""
        property string deviceName: "Mac"
        property string automaticScanDepth: scene.face === "start" ? "complete" : "safe"
        property color automaticScanColor: scene.face === "start" ? Qt.rgba(0.85, 0.40, 0.00, 1) : Qt.rgba(0.12, 0.65, 0.25, 1)
        property bool isDashboardBusy: scene.face === "busy" || scene.scanning
        property bool canStartScan: scene.face === "start" || scene.face === "first" || scene.face === "custom"
        property var visibleModules: scene.face === "none" ? [] : [{ key: "caches", title: "" }]
        property string welcomeText: scene.face === "first" ? qsTr("welcome_new_user") : Strings.format(qsTr("welcome_returning_user_machine"), ["Macbook"])
        property bool isGlobalScanning: scene.scanning
        property bool isGlobalScanComplete: scene.face === "summary"
        property bool isBulkCleaning: scene.face === "cleaning"
        property real cleanedBytesSoFar: 1284000000
        property string currentStepText: scene.face === "cleaning" ? qsTr("clean_context_trashdownloads") : qsTr("scan_context_largefiles")
        property real progressValue: scene.face === "cleaning" ? 0.4 : 0.5
        property int progressPercent: scene.face === "cleaning" ? 40 : 50
        property bool showsAbort: true
        property bool isCustomScanOpen: false
        property bool showsUpdatePill: scene.face === "start"
        property bool showsNoticesPill: scene.face === "start"
        property int unreadNoticesCount: 3
        property var checklist: scene.face === "cleaning" ? [
            { key: "caches", title: qsTr("caches_title"), status: "complete", isActive: false },
            { key: "trashdownloads", title: qsTr("trash_downloads_title"), status: "running", isActive: true },
            { key: "largefiles", title: qsTr("large_files_title"), status: "pending", isActive: false },
            { key: "privacysweep", title: qsTr("privacy_title"), status: "pending", isActive: false },
            { key: "storage", title: qsTr("storage_title"), status: "pending", isActive: false }
        ] : [
            { key: "lipo", title: qsTr("dashboard_lipo_title"), status: "complete", isActive: false },
            { key: "caches", title: qsTr("caches_title"), status: "complete", isActive: false },
            { key: "trashdownloads", title: qsTr("trash_downloads_title"), status: "complete", isActive: false },
            { key: "largefiles", title: qsTr("large_files_title"), status: "running", isActive: true },
            { key: "duplicatefiles", title: qsTr("duplicate_files_title"), status: "pending", isActive: false },
            { key: "storage", title: qsTr("storage_title"), status: "pending", isActive: false }
        ]
        property string summaryScanLine: Strings.format(qsTr("dashboard_scan_summary_format"), ["1m 12s", "3.4 GB"])
        property real safeCleanBytes: 2840000000
        property var summaryCards: [
            { key: "lipo", title: qsTr("dashboard_lipo_title"), icon: "scissors", color: Qt.rgba(0.12, 0.65, 0.25, 1), value: "4",
              subtitle: Strings.format(qsTr("dashboard_lipo_summary_format"), [Strings.byteCount(412000000)]), confidence: "safe", target: "appThinning", delay: 0.1 },
            { key: "services", title: qsTr("dashboard_background_services_title"), icon: "paperplane", color: Qt.rgba(0.12, 0.65, 0.25, 1), value: "12",
              subtitle: qsTr("dashboard_background_services_subtitle"), confidence: "", target: "loginItems", delay: 0.16 },
            { key: "cleanup", title: qsTr("dashboard_cleanup_card_title"), icon: "trash", color: Qt.rgba(0.12, 0.65, 0.25, 1), value: Strings.byteCount(2840000000),
              subtitle: Strings.format(qsTr("dashboard_cleanup_card_subtitle_format"), [318]), confidence: "complete", target: "caches", delay: 0.22 },
            { key: "files", title: qsTr("dashboard_files_card_title"), icon: "doc.text.magnifyingglass", color: Qt.rgba(0.12, 0.65, 0.25, 1), value: Strings.byteCount(7300000000),
              subtitle: Strings.format(qsTr("dashboard_files_card_subtitle_format"), [27]), confidence: "safe", target: "largeFiles", delay: 0.28 },
            { key: "storage", title: qsTr("storage_title"), icon: "externaldrive.fill", color: Qt.rgba(0.56, 0.56, 0.58, 1), value: qsTr("batch_cleanup_storage_not_checked"),
              subtitle: "2 " + qsTr("volumes"), confidence: "", target: "storage", delay: 0.4 },
            { key: "cloud", title: qsTr("cloud_optimizer_title"), icon: "cloud", color: Qt.rgba(0.12, 0.65, 0.25, 1), value: qsTr("cloud_optimizer_all_optimized"),
              subtitle: "0 " + qsTr("items"), confidence: "", target: "cloudOptimizer", delay: 0.44 }
        ]
        property var customScanRows: [
            { key: "lipo", settingKey: "", title: qsTr("dashboard_lipo_title_full"), description: qsTr("dashboard_lipo_desc"), icon: "scissors", durationTag: qsTr("custom_scan_speed_fast"), durationColor: Qt.rgba(0.12, 0.65, 0.25, 1), isSelected: true, isUnavailable: false },
            { key: "bgservices", settingKey: "", title: qsTr("custom_scan_background_scheduled_tasks"), description: qsTr("custom_scan_background_scheduled_tasks_desc"), icon: "paperplane.fill", durationTag: qsTr("custom_scan_speed_fast"), durationColor: Qt.rgba(0.12, 0.65, 0.25, 1), isSelected: false, isUnavailable: false },
            { key: "caches", settingKey: "", title: qsTr("custom_scan_accumulations"), description: qsTr("custom_scan_accumulations_desc"), icon: "square.stack.3d.up.fill", durationTag: qsTr("custom_scan_speed_slow"), durationColor: Qt.rgba(1, 0.58, 0, 1), isSelected: true, isUnavailable: true },
            { key: "trashdownloads", settingKey: "", title: qsTr("custom_scan_trash_downloads"), description: qsTr("custom_scan_trash_downloads_desc"), icon: "trash", durationTag: qsTr("custom_scan_speed_fast"), durationColor: Qt.rgba(0.12, 0.65, 0.25, 1), isSelected: true, isUnavailable: false },
            { key: "largefiles", settingKey: "", title: qsTr("custom_scan_large_files"), description: qsTr("custom_scan_large_files_desc"), icon: "scalemass", durationTag: qsTr("custom_scan_speed_slow"), durationColor: Qt.rgba(1, 0.58, 0, 1), isSelected: true, isUnavailable: false },
            { key: "duplicatefiles", settingKey: "", title: qsTr("custom_scan_duplicate_files"), description: qsTr("custom_scan_duplicate_files_desc"), icon: "square.on.square", durationTag: qsTr("custom_scan_speed_very_slow"), durationColor: Qt.rgba(0.95, 0.28, 0.12, 1), isSelected: true, isUnavailable: false },
            { key: "oldfiles", settingKey: "", title: qsTr("custom_scan_old_files"), description: qsTr("custom_scan_old_files_desc"), icon: "clock.arrow.circlepath", durationTag: qsTr("custom_scan_speed_slow"), durationColor: Qt.rgba(1, 0.58, 0, 1), isSelected: false, isUnavailable: false },
            { key: "storage", settingKey: "", title: qsTr("storage_title"), description: qsTr("custom_scan_storage_description"), icon: "externaldrive.badge.checkmark", durationTag: qsTr("custom_scan_speed_fast"), durationColor: Qt.rgba(0.12, 0.65, 0.25, 1), isSelected: true, isUnavailable: false },
            { key: "maintenance", settingKey: "", title: qsTr("maintenance_title"), description: qsTr("maintenance_intro_desc"), icon: "wrench.and.screwdriver", durationTag: qsTr("custom_scan_speed_slow"), durationColor: Qt.rgba(1, 0.58, 0, 1), isSelected: true, isUnavailable: false }
        ]
        property var selectedCustomScanModules: ["lipo", "trashdownloads", "largefiles", "duplicatefiles", "storage", "maintenance"]
        function markFirstLaunch() {}
        function takeCustomScanTrigger(v) { return false }
        function toggleCustomScanModule(k) {}
        function requestAbort() {}
    }

    DashboardView {
        anchors.fill: parent
        manager: fakeState
        showCustomScan: scene.face === "custom"
    }

    BatchCleanupReportView {
        anchors.fill: parent
        visible: scene.face === "batchReport"
        report: ({
            modeTitle: qsTr("batch_cleanup_mode_safe"),
            totalBytesText: Strings.byteCount(2790000000),
            totalItemsRemoved: 318,
            rows: [
                { id: "1", toolName: qsTr("caches_title"), icon: "checkmark.circle.fill", failed: false, showsCounts: true, itemsText: "296", bytesText: Strings.byteCount(2410000000), trailingText: "" },
                { id: "2", toolName: qsTr("trash_downloads_title"), icon: "exclamationmark.circle.fill", failed: true, showsCounts: true, itemsText: "21", bytesText: Strings.byteCount(380000000), trailingText: "" },
                { id: "3", toolName: qsTr("privacy_title"), icon: "checkmark.circle.fill", failed: false, showsCounts: true, itemsText: "1", bytesText: Strings.byteCount(1200000), trailingText: "" },
                { id: "4", toolName: qsTr("storage_title"), icon: "exclamationmark.circle.fill", failed: true, showsCounts: false, itemsText: "0", bytesText: "", trailingText: qsTr("batch_cleanup_storage_not_checked") }
            ]
        })
    }

    CleanupReportView {
        anchors.fill: parent
        visible: scene.face === "cleanupReport"
        report: ReportRules.makeReport({
            toolName: qsTr("trash_downloads_title"),
            itemsRemoved: 21,
            bytesFreed: 380000000,
            estimatedBytes: 420000000,
            detail: "Ignored:\n  /home/user/Downloads/setup.iso  \n\nPermission denied: /home/user/.local/share/Trash/files/locked",
            statuses: ["removed", "skipped", "skipped", "failed"]
        })
    }

    CleanupReportView {
        anchors.fill: parent
        visible: scene.face === "trashedReport"
        report: ReportRules.makeReport({
            toolName: qsTr("large_files_title"),
            itemsRemoved: 4,
            bytesFreed: 6120000000,
            movedToTrash: true
        })
    }
}
