import QtQuick
import QtQuick.Controls
import Sorvana.Ui
import Sorvana.Window

// The main window's content: the sidebar column, a one-point divider and the detail pane, with
// the report sheets, the campaign popup and the bulk-clean warning above them. The scene puts it in its window and
// lets it fill it.
Item {
    id: root

    // The record of the window, made by the scene over its managers (its decisions live in C++).
    required property ZirezuvWindowState windowState
    // The shell's debug manager (isDebugModeActive, deactivateByUser()); none in a bare view.
    property QtObject debugManager: null
    // The scene's tool managers (ToolManagers), which give each tool screen its manager; none in
    // a bare view.
    property QtObject toolManagers: null
    readonly property color appGreen: Qt.rgba(0.12, 0.65, 0.25, 1)
    readonly property color premiumBackground: Qt.rgba(20 / 255, 30 / 255, 25 / 255, 1)

    implicitWidth: 1300
    implicitHeight: 720

    Component.onCompleted: windowState.windowAppeared()

    // Escape closes what is open (a popover, a sheet or an open list takes the keyboard focus, or
    // a shortcut, while it shows) and does nothing else: it never leaves the shown screen, which
    // the sidebar does.
    focus: true

    // The window's own backdrop, outermost, under the look's background colour.
    WindowDetailBackground {
        anchors.fill: parent
    }
    Rectangle {
        id: mainBackground
        anchors.fill: parent
        color: root.windowState.premium ? root.premiumBackground : Theme.windowBackground
    }

    Row {
        id: splitLayout
        anchors.fill: parent

        SidebarColumn {
            id: sidebar
            width: 300
            height: parent.height
            windowState: root.windowState
            backdrop: mainBackground
        }

        Rectangle {
            id: divider
            width: 1
            height: parent.height
            gradient: root.windowState.premium ? premiumDivider : null
            color: root.windowState.premium ? "transparent" : Qt.rgba(Theme.secondary.r, Theme.secondary.g, Theme.secondary.b, 0.2)
            Gradient {
                id: premiumDivider
                GradientStop { position: 0; color: Qt.rgba(0.02, 0.18, 0.08, 1) }
                GradientStop { position: 0.5; color: root.appGreen }
                GradientStop { position: 1; color: Qt.rgba(0.02, 0.18, 0.08, 1) }
            }
        }

        DetailPane {
            id: detail
            width: Math.max(800, parent.width - sidebar.width - divider.width)
            height: parent.height
            windowState: root.windowState
            toolManagers: root.toolManagers
        }
    }

    // The achievement toasts, one under the other at the trailing edge, below the floating scan
    // panel while it shows; the achievements service hands them over.
    Column {
        id: celebrationStack
        objectName: "celebrationStack"
        z: 400
        anchors.top: parent.top
        anchors.topMargin: toastTop
        // Under the scan panel while it shows; it moves with the panel's spring.
        property real toastTop: root.windowState.hudActivities.length > 0 ? 92 : 22
        Behavior on toastTop { enabled: Look.animate; Spring { response: 0.34; dampingFraction: 0.88 } }
        anchors.right: parent.right
        anchors.rightMargin: 28
        spacing: 10
        // Shows nothing until an achievement is celebrated: read and built after the first frame.
        Loader {
            objectName: "celebrationLayer"
            asynchronous: true
            active: root.windowState.firstFrameShown
            source: "qrc:/Sorvana/Achievements/AchievementCelebrationStack.qml"
        }
    }

    // The permission setup over the dimmed window, while the window asks for it; Finish hands the
    // scan type back to the window. It fades in as its panel grows to its size, and leaves the same
    // way; the overlay stays made until it has gone.
    property url permissionSetupViewUrl: "qrc:/Sorvana/Settings/PermissionSetupView.qml"
    readonly property bool permissionSetupWanted: root.windowState.showingPermissionSetup && root.permissionSetupViewUrl.toString() !== ""
    Loader {
        id: permissionSetupOverlay
        objectName: "permissionSetupOverlay"
        anchors.fill: parent
        z: 100
        // Made while wanted and until its fade-out ends; the layer says when it is gone, since a
        // binding on the item it makes would read the item it destroys.
        property bool fading: false
        active: root.permissionSetupWanted || fading
        // Return presses the set-up's Next, whatever of it has the focus (a row's Authorize is
        // pressed by Space or a click).
        sourceComponent: SheetLayer {
            id: permissionLayer
            dimColor: Qt.rgba(0, 0, 0, 0.62)
            holds: visible && root.permissionSetupWanted
            defaultControl: permissionSetupPanel.item ? permissionSetupPanel.item.defaultControl : null
            onOpacityChanged: permissionSetupOverlay.fading = opacity > 0
            property bool shown: !Look.animate && root.permissionSetupWanted
            Component.onCompleted: shown = Qt.binding(() => root.permissionSetupWanted)
            opacity: shown ? 1 : 0
            Behavior on opacity { enabled: Look.animate; NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
            Loader {
                id: permissionSetupPanel
                anchors.centerIn: parent
                width: Math.min(item ? item.implicitWidth : 624, parent.width)
                height: Math.min(item ? item.implicitHeight : 900, parent.height)
                scale: permissionLayer.shown ? 1 : 0.9
                Behavior on scale { enabled: Look.animate; NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
                source: root.permissionSetupViewUrl
                Connections {
                    target: permissionSetupPanel.item
                    ignoreUnknownSignals: true
                    function onComplete(scanType) { root.windowState.completePermissionSetup(scanType) }
                }
            }
        }
    }

    // While debug mode is on, a red button in the bottom trailing corner ends it; it stands above
    // the content and below the sheets.
    Rectangle {
        id: debugModeBanner
        objectName: "debugModeBanner"
        visible: root.debugManager !== null && root.debugManager.isDebugModeActive === true
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        width: debugLabel.implicitWidth + 16
        height: debugLabel.implicitHeight + 16
        radius: 8
        color: Qt.rgba(1, 0, 0, 0.8)

        // Its text is laid out (and its face loaded) only while the banner shows.
        Loader {
            id: debugLabel
            anchors.centerIn: parent
            active: debugModeBanner.visible
            sourceComponent: Text {
                text: "MODO DEBUG ATIVADO - CLIQUE PARA DESATIVAR"
                font.pixelSize: Theme.captionSize
                font.bold: true
                color: "white"
            }
        }
        PressArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: root.debugManager.deactivateByUser()
        }
    }

    // The debug log, shown before it may go to the developer once the mode is switched off; it
    // goes only when the user says Send. Made by address while a log waits for the answer.
    Loader {
        id: debugLogSheet
        objectName: "debugLogSheet"
        anchors.fill: parent
        z: 300
        active: root.debugManager !== null && root.debugManager.logUploadOffered === true
        onActiveChanged: if (active) setSource("qrc:/Sorvana/Window/DebugLogUploadSheet.qml", { debugManager: root.debugManager })
        onLoaded: item.forceActiveFocus()
    }

    // The report sheets are the dashboard's screens, loaded by address as the detail pane loads
    // the tools. Each keeps the keyboard while it shows (its finish button has the focus) and
    // takes its own Escape.
    Loader {
        id: cleanupReportSheet
        objectName: "cleanupReportSheet"
        anchors.fill: parent
        active: root.windowState.activeCleanupReport !== undefined
        source: "qrc:/Sorvana/Dashboard/CleanupReportView.qml"
    }
    Binding { target: cleanupReportSheet.item; property: "report"; value: root.windowState.activeCleanupReport; when: cleanupReportSheet.item !== null }
    Connections {
        target: cleanupReportSheet.item
        ignoreUnknownSignals: true
        function onDismiss() { root.windowState.dismissCleanupReport() }
        function onBackToDashboard() { root.windowState.returnFromCleanupReport() }
    }

    Loader {
        id: batchReportSheet
        objectName: "batchReportSheet"
        anchors.fill: parent
        active: root.windowState.activeBatchCleanupReport !== undefined
        source: "qrc:/Sorvana/Dashboard/BatchCleanupReportView.qml"
    }
    Binding { target: batchReportSheet.item; property: "report"; value: root.windowState.activeBatchCleanupReport; when: batchReportSheet.item !== null }
    Connections {
        target: batchReportSheet.item
        ignoreUnknownSignals: true
        function onDismiss() { root.windowState.dismissBatchCleanupReport() }
        function onBackToDashboard() { root.windowState.returnFromBatchCleanupReport() }
    }

    // The warning is made while it is asked for, by address, so that a window that asks
    // nothing never reads its dialog's types, and kept while its card leaves. Set rather than
    // bound: making the warning changes the item such a binding would read. The card starts
    // leaving as the question is withdrawn, so whether to keep it is asked on the next turn.
    Loader {
        id: bulkCleanWarning
        anchors.fill: parent
        z: 200
        readonly property bool asked: root.windowState.bulkCleanOverlayPresented || root.windowState.bulkCleanAlertPresented
        active: false
        function follow() { active = asked || (item !== null && item.leaving === true) }
        onAskedChanged: asked ? follow() : Qt.callLater(follow)
        Component.onCompleted: follow()
        source: "qrc:/Sorvana/Window/BulkCleanWarning.qml"
    }
    Connections {
        target: bulkCleanWarning.item
        function onLeavingChanged() { Qt.callLater(bulkCleanWarning.follow) }
    }
    Binding { target: bulkCleanWarning.item; property: "windowState"; value: root.windowState; when: bulkCleanWarning.item !== null }

    // The campaign the service offered at launch, as a sheet: every appearance counts one display,
    // closing it clears the campaign. A popup larger than the window is scaled down to fit.
    Loader {
        id: campaignSheet
        anchors.fill: parent
        active: root.windowState.activeCampaign.id !== undefined
        sourceComponent: SheetLayer {
            dimColor: Qt.rgba(0, 0, 0, 0.45)
            Component.onCompleted: root.windowState.campaignShown()
            // By address: the popup's types are read only when a campaign is shown.
            Loader {
                id: campaignPopup
                anchors.centerIn: parent
                scale: Math.min(1, (parent.width - 40) / width, (parent.height - 40) / height)
                Component.onCompleted: setSource("qrc:/Sorvana/Net/CampaignPopupView.qml", { campaign: root.windowState.activeCampaign })
            }
            Binding { target: campaignPopup.item; property: "campaign"; value: root.windowState.activeCampaign; when: campaignPopup.item !== null }
            Connections {
                target: campaignPopup.item
                ignoreUnknownSignals: true
                function onCloseRequested() { root.windowState.dismissCampaign() }
            }
        }
    }
}
