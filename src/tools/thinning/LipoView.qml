import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui
import Sorvana.Core
import Sorvana.Tools.Thinning

// The thinning screen: intro, header with the settings button, depth buttons, filter menu and
// search, the application list with its selection footer, the sheets, the alerts and the
// progress overlay. Every decision comes from the LipoScreenState; this file lays out.
// The header, the rows, the settings, the sheets and the overlay are components of their own
// (Lipo*.qml beside this file), handed the screen (its colours and shared state) and the controller;
// ids of this file are not theirs to read.
Item {
    id: view
    property QtObject manager: null
    // The main window's state (its scan queue), given by the detail pane when the screen is made.
    property QtObject windowState: null
    // The main window's scan queue, when the router placed this view.
    property QtObject queue: windowState ? windowState.toolScanQueue : null
    readonly property alias controller: controller
    readonly property bool premium: Look.premium
    readonly property color appGreen: Theme.appGreen
    readonly property color warningOrange: Qt.rgba(0.95, 0.55, 0.15, 1)
    readonly property color surface: Theme.premiumGreenSurface
    readonly property color base: Theme.premiumGreenBase
    readonly property color raised: Theme.premiumGreenRaised
    property bool filterDropdownOpen: false
    // The tool's arrival: false while it is not shown, true a moment after it comes into view,
    // when the header and the content rise into place.
    property bool isVisible: false
    property var expandedModes: ({})
    readonly property var modeSymbols: ({ safe: "cpu", advanced: "shippingbox", languages: "globe" })

    LipoScreenState {
        id: controller
        manager: view.manager
        queue: view.queue
    }
    Component.onCompleted: {
        completed = true
        controller.appeared()
        if (!showsIntro)
            enter()
    }
    // The tool coming into view as the intro gives way (its own start, or "do not show again"),
    // on the next turn: the intro's start has queued its scan by then.
    function toolShown() {
        if (!controller.showIntro)
            controller.toolShown()
    }
    readonly property bool showsIntro: controller.showIntro
    // The intro made by a change of face (not the one the screen opens on) comes in animated.
    property bool completed: false
    property bool introByChange: false
    onShowsIntroChanged: {
        if (showsIntro) {
            isVisible = false
            introByChange = completed
            return
        }
        enter()
        Qt.callLater(toolShown)
    }
    function enter() {
        isVisible = false
        entrance.interval = Look.transitions ? 80 : 0
        entrance.restart()
    }
    Timer { id: entrance; onTriggered: view.isVisible = true }
    // The face that comes in (the intro, or the tool) grows from 98 % as it fades in.
    function faceIn(face) {
        if (!Look.transitions || !face)
            return
        face.opacity = 0
        face.scale = 0.98
        faceAnimation.target = face
        faceAnimation.restart()
    }
    ParallelAnimation {
        id: faceAnimation
        property Item target: null
        Spring { target: faceAnimation.target; property: "opacity"; to: 1; response: 1.0; dampingFraction: 0.88 }
        Spring { target: faceAnimation.target; property: "scale"; to: 1; response: 1.0; dampingFraction: 0.88 }
    }
    DropdownHost { id: dropdownHost }

    ZirezuvDetailBackground { anchors.fill: parent; visible: view.premium; appGreen: view.appGreen }
    Rectangle { anchors.fill: parent; visible: !view.premium; color: Theme.windowBackground }

    Loader {
        anchors.fill: parent
        active: controller.showIntro
        onLoaded: if (view.introByChange) view.faceIn(item)
        sourceComponent: ToolIntroView {
            title: qsTr("lipo_title")
            sessionKey: "lipo"
            description: qsTr("lipo_intro_description")
            icon: "scissors"
            color: view.appGreen
            skipIntroSetting: AppSettings.skipIntro_lipo
            // `view.`: the intro card has a controller of its own, which a bare name would reach.
            requiresConfirmation: view.controller.introNeedsConfirmation
            headerAccessory: settingsButtonComponent
            onStarted: view.controller.introStarted()
        }
    }

    ColumnLayout {
        id: content
        anchors.fill: parent
        visible: !controller.showIntro
        onVisibleChanged: if (visible && view.completed) view.faceIn(content)
        spacing: 0

        // ---- Header ----
        LipoHeader {
            screen: view
            controller: view.controller
            settingsButton: settingsButtonComponent
        }

        // ---- Content ----
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            // It fades in and rises by 20 points a moment after the header.
            opacity: view.isVisible ? 1 : 0
            Behavior on opacity { enabled: Look.animate; SequentialAnimation { PauseAnimation { duration: 140 } NumberAnimation { duration: 500; easing.type: Easing.OutQuad } } }
            transform: Translate {
                y: view.isVisible ? 0 : 20
                Behavior on y { enabled: Look.animate; SequentialAnimation { PauseAnimation { duration: 140 } NumberAnimation { duration: 500; easing.type: Easing.OutQuad } } }
            }
            QueuedToolWaitingView {
                anchors.fill: parent
                visible: controller.contentState === "waiting"
                item: "appThinning"
                queue: view.queue
            }
            Loader {
                anchors.fill: parent
                active: controller.contentState === "scanning"
                sourceComponent: EstimatedCircularProgressView {
                    message: controller.scanMessage
                    subMessage: controller.scanSubMessage
                    color: view.appGreen
                    estimatedDuration: 16
                    externalProgress: controller.scanProgress
                    onAborted: controller.abortScan()
                }
            }
            ListView {
                id: list
                objectName: "appList"
                anchors.fill: parent
                visible: controller.contentState === "list"
                clip: true
                // The rows fade out at the top and the bottom edge.
                layer.enabled: true
                layer.effect: EdgeFadeMask { fadeTop: true; fadeBottom: true }
                topMargin: 16
                bottomMargin: 8
                spacing: view.premium ? (AppSettings.compactList.value ? 9 : 12) : 0
                model: controller.rows
                Basic.ScrollBar.vertical: Basic.ScrollBar { policy: Basic.ScrollBar.AsNeeded }
                delegate: LipoAppRow { width: list.width - 60; x: 30; screen: view; controller: view.controller; compact: AppSettings.compactList.value }
            }
            Column {
                objectName: "emptyState"
                anchors.centerIn: parent
                visible: controller.contentState === "empty"
                spacing: 16
                SymbolIcon { anchors.horizontalCenter: parent.horizontalCenter; symbol: "checkmark.seal.fill"; size: 60; color: "#34c759" }
                // The verdict names the depth the last scan looked at.
                Text { objectName: "emptyTitle"; anchors.horizontalCenter: parent.horizontalCenter; text: qsTr(controller.emptyTitleKey); color: Theme.primary; font.family: Theme.fontFamily; font.pixelSize: Theme.title3Size; font.weight: Font.DemiBold }
                Text {
                    objectName: "emptyMessage"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, 560)
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: qsTr(controller.emptyMessageKey)
                    color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: Theme.bodySize
                }
            }
        }

        // ---- Selection footer ----
        Rectangle {
            objectName: "selectionFooter"
            Layout.fillWidth: true
            Layout.preferredHeight: 64
            visible: controller.footerVisible
            color: view.premium ? Look.alpha(view.base, 0.9) : Look.alpha(Theme.windowBackground, 0.8)
            Rectangle { width: parent.width; height: 1; color: view.premium ? Look.alpha(view.appGreen, 0.2) : Look.alpha(Theme.secondary, 0.2) }
            RowLayout {
                anchors.fill: parent
                anchors.margins: 16
                spacing: 12
                Text { text: controller.footerCountText; color: Theme.primary; font.family: Theme.fontFamily; font.pixelSize: Theme.title2Size; font.bold: true }
                Item { Layout.fillWidth: true }
                ModernButton {
                    objectName: "optimizeSelected"
                    leftPadding: 24; rightPadding: 24; topPadding: 10; bottomPadding: 10
                    font.weight: Font.Medium
                    text: controller.footerButtonText
                    enabled: controller.footerEnabled
                    onClicked: controller.optimizeSelectedApps()
                }
            }
        }
    }

    // ---- Settings button and panel ----
    Component {
        id: settingsButtonComponent
        LipoSettingsButton { screen: view; controller: view.controller; dropdowns: dropdownHost }
    }

    // ---- Sheets ----
    LipoOptimizationSheet { screen: view; controller: view.controller }

    LipoSensitiveSheet { screen: view; controller: view.controller }

    LipoValidationSheet { screen: view; controller: view.controller }

    LipoBackupSheet { screen: view; controller: view.controller }

    // ---- Alerts ----
    LipoAlert {
        id: runningAlert
        objectName: "runningAlert"
        screen: view
        wanted: controller.runningAlertOpen
        title: qsTr("lipo_running_app_title")
        message: controller.runningAlertMessage
        // Escape is a cancel.
        onDismissed: if (controller.runningAlertOpen) controller.cancelRunningApp()
        buttons: ColumnLayout {
            spacing: 8
            LipoSheetButton { objectName: "runningContinue"; text: qsTr("lipo_close_app_and_continue"); onClicked: controller.acceptRunningApp() }
            LipoSheetButton { objectName: "runningCancel"; color: Look.alpha("gray", 0.55); text: qsTr("cancel"); onClicked: controller.cancelRunningApp() }
        }
    }

    LipoAlert {
        id: backupResultAlert
        objectName: "backupResultAlert"
        screen: view
        wanted: controller.backupResultOpen
        title: qsTr("lipo_restore_result_title")
        message: controller.backupResultText
        onDismissed: if (controller.backupResultOpen) controller.dismissBackupResult()
        buttons: LipoSheetButton { objectName: "backupResultOk"; width: parent ? parent.width : 300; text: qsTr("cancel"); onClicked: controller.dismissBackupResult() }
    }

    // ---- Progress overlay ----
    LipoProgressOverlay { screen: view; controller: view.controller }
}
