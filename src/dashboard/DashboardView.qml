import QtQuick
import Sorvana.Ui
import Sorvana.Monitor
import Sorvana.Dashboard
import Sorvana.Notices

// The home dashboard: the start screen, the custom-scan panel, the progress of a scan or
// one-click cleanup, and the summary of a finished scan, over the detail background. The
// figures and every decision come from `manager` (DashboardScreenState); the window owns the runs and
// `windowState` carries the user's choices to it.
Item {
    id: root
    property QtObject manager: null
    property QtObject windowState: null
    property bool showCustomScan: false

    readonly property bool scanning: !!(manager && manager.isGlobalScanning)
    readonly property bool complete: !!(manager && manager.isGlobalScanComplete)
    readonly property string face: showCustomScan ? "custom_scan" : scanning ? "scanning" : complete ? "complete" : "idle"

    MachineInfoManager { id: machine }
    readonly property string family: machine.machineInfo.modelIdentifier !== undefined
        ? HealthCard.familyOf(machine.machineInfo.modelIdentifier) : "macbook"

    // The window owns the run; the dashboard's state follows it.
    Binding { when: !!(root.manager && root.windowState); target: root.manager; property: "isGlobalScanning"; value: root.windowState ? root.windowState.isGlobalScanning : false }
    Binding { when: !!(root.manager && root.windowState); target: root.manager; property: "isGlobalScanComplete"; value: root.windowState ? root.windowState.isGlobalScanComplete : false }
    Binding { when: !!(root.manager && root.windowState); target: root.manager; property: "isBulkCleaning"; value: root.windowState ? root.windowState.isBulkCleaning : false }
    Binding { when: !!(root.manager && root.windowState); target: root.manager; property: "cleanedBytesSoFar"; value: root.windowState ? root.windowState.batchCleanedBytes : 0 }
    Binding { when: !!(root.manager && root.windowState); target: root.manager; property: "scanModuleStatuses"; value: root.windowState ? root.windowState.scanModuleStatuses : ({}) }
    Binding { when: !!(root.manager && root.windowState); target: root.manager; property: "scanModuleConfidence"; value: root.windowState ? root.windowState.scanModuleConfidence : ({}) }
    Binding { when: !!(root.manager && root.windowState); target: root.manager; property: "toolAvailability"; value: root.windowState ? root.windowState.toolAvailability : ({}) }
    Binding { when: !!root.manager; target: root.manager; property: "isCustomScanOpen"; value: root.showCustomScan }
    Binding { when: !!root.manager; target: root.manager; property: "marketingName"; value: machine.machineInfo.marketingName !== undefined ? machine.machineInfo.marketingName : "" }
    Binding {
        when: !!(root.manager && root.windowState && root.windowState.toolScanQueue)
        target: root.manager
        property: "isToolScanQueued"
        value: !!(root.windowState && root.windowState.toolScanQueue
            && (root.windowState.toolScanQueue.queue.length > 0 || root.windowState.toolScanQueue.activeItem !== ""))
    }

    // The Touch Bar's custom scan (and the window's other callers) open the panel once per raise.
    readonly property int customScanTrigger: windowState ? windowState.touchBarCustomScanTrigger : 0
    function handleCustomScanTrigger() {
        if (root.manager && root.manager.takeCustomScanTrigger(root.customScanTrigger))
            root.showCustomScan = true
    }
    onCustomScanTriggerChanged: handleCustomScanTrigger()
    Component.onCompleted: handleCustomScanTrigger()

    ZirezuvDetailBackground { anchors.fill: parent }

    // The start face is made with the screen; the other faces are documents read when a scan or
    // the custom panel first asks for one, so opening the window reads none of them.
    readonly property string faceDocument: face === "custom_scan" ? "qrc:/Sorvana/Dashboard/CustomScanPanel.qml"
        : face === "scanning" ? "qrc:/Sorvana/Dashboard/ScanProgressScreen.qml"
        : face === "complete" ? "qrc:/Sorvana/Dashboard/ScanSummaryScreen.qml" : ""
    onFaceDocumentChanged: faceLoader.showFace()

    Loader {
        id: faceLoader
        objectName: "dashboardFace"
        anchors.fill: parent
        function showFace() {
            if (root.faceDocument === "")
                sourceComponent = startFace
            else
                setSource(root.faceDocument, { manager: root.manager })
        }
        Component.onCompleted: showFace()
        // The face the screen opens on is there at once, as the rest of the screen is; a change of
        // face (a scan starting or ending, the custom panel) fades the new one in from 98 %.
        property bool firstFace: true
        property bool jump: false
        onLoaded: {
            if (firstFace) {
                firstFace = false
                return
            }
            jump = true
            opacity = 0
            scale = 0.98
            jump = false
            opacity = 1
            scale = 1
        }
        Behavior on opacity { enabled: Look.animate && !faceLoader.jump; NumberAnimation { duration: 350; easing.type: Easing.OutCubic } }
        Behavior on scale { enabled: Look.animate && !faceLoader.jump; Spring { response: 1.0; dampingFraction: 0.88 } }
    }

    Component {
        id: startFace
        DashboardStartScreen {
            manager: root.manager
            windowState: root.windowState
            family: root.family
            onOpenCustomScan: root.showCustomScan = true
        }
    }
    // What the custom panel and the summary ask for.
    Connections {
        target: root.face === "custom_scan" ? faceLoader.item : null
        ignoreUnknownSignals: true
        function onBack() { root.showCustomScan = false }
        function onStart(modules) {
            root.showCustomScan = false
            if (root.windowState)
                root.windowState.requestCustomScanFromQml(modules)
        }
    }
    Connections {
        target: root.face === "complete" ? faceLoader.item : null
        ignoreUnknownSignals: true
        function onOpenTool(item) { if (root.windowState) root.windowState.selection = item }
        function onBack() { if (root.windowState) root.windowState.resetScanState() }
        function onCleanSafely() { if (root.windowState) root.windowState.handleBulkCleanRequest("safe") }
    }

    // The bottom row: the update pill at the leading side, the unread-notices pill at the
    // trailing side; both only on the start screen, and each fades in and out.
    Item {
        id: noticePillsRow
        objectName: "noticePillsRow"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Math.max(updatePill.implicitHeight, noticesPill.implicitHeight) + 24

        UpdateInfoPill {
            id: updatePill
            anchors.left: parent.left
            anchors.leftMargin: 28
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 24
            readonly property bool shown: !!(root.manager && root.manager.showsUpdatePill)
            opacity: shown ? 1 : 0
            visible: opacity > 0
            enabled: shown
            Behavior on opacity { enabled: Look.animate; NumberAnimation { duration: 250 } }
            clickAction: function() { if (root.windowState) root.windowState.selection = "settings" }
        }
        NoticesInfoPill {
            id: noticesPill
            anchors.right: parent.right
            anchors.rightMargin: 28
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 24
            readonly property bool shown: !!(root.manager && root.manager.showsNoticesPill)
            unreadCount: root.manager ? root.manager.unreadNoticesCount : 0
            opacity: shown ? 1 : 0
            visible: opacity > 0 && unreadCount >= 1
            enabled: shown
            Behavior on opacity { enabled: Look.animate; NumberAnimation { duration: 250 } }
            clickAction: function() { if (root.windowState) root.windowState.selection = "notices" }
        }
    }
}
