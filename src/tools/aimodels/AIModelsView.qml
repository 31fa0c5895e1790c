import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui
import Sorvana.Core

// The AI models screen: the intro until a scan was started in this run (or the intro is
// skipped), then the header over the waiting, scanning, list or empty state, with the selection
// bar and its clean button. The clean button asks first (how many, how much, for good) and the
// removal passes the owner check when the settings ask for it. The decisions are the manager's.
Item {
    id: view
    objectName: "aiModelsView"

    // The shared AIManager.
    property QtObject manager: null
    // The main window's state (its scan queue), given by the detail pane when the screen is made.
    property QtObject windowState: null
    // The main window's scan queue, when the router placed this screen.
    property QtObject queue: windowState ? windowState.toolScanQueue : null

    readonly property string toolItem: "aiModels"
    readonly property string sessionKey: "aimodels"
    readonly property bool premium: Look.premium
    readonly property color accentColor: AppSettings.appAccentColor.value === "AppGreen" ? Qt.rgba(0.12, 0.65, 0.25, 1) : Theme.accent

    property bool forceIntro: false
    property bool introStarted: ToolIntroRules.hasSessionKey(sessionKey)
    property bool isVisible: false
    property bool isScanAgainHovered: false
    property bool isOptimizeHovered: false
    property bool confirmingClean: false


    readonly property bool queued: queue !== null && queue.queue !== undefined && queue.isQueued(toolItem)
    readonly property bool scanning: manager !== null && manager.isScanning
    readonly property bool hasScanned: manager !== null && manager.hasScanned
    ToolIntroFace {
        id: introRule
        forced: view.forceIntro; skipped: AppSettings.skipIntro_aimodels.value === true; startedThisLaunch: view.introStarted
        hasScanned: view.hasScanned; scanning: view.scanning; queued: view.queued
        onArrived: view.toolShown()
    }
    readonly property bool showsIntro: introRule.showsIntro
    readonly property string contentState: manager === null ? "empty" : stateOf(queued, scanning, hasScanned, manager.modelCount)
    // Read again whenever one of its inputs changes.
    function stateOf(q, s, h, n) { return manager.contentState(q) }
    readonly property bool hasSelection: manager !== null && manager.selectedSize > 0

    function startQueuedScan() { if (manager) manager.startQueuedScan(queue) }
    function startFromIntro() {
        forceIntro = false
        startQueuedScan()
        introStarted = true
    }
    // The clean button: asks first; the removal itself waits for the owner check where required.
    function requestClean() {
        if (manager && hasSelection && !scanning)
            confirmingClean = true
    }
    function confirmClean() {
        confirmingClean = false
        if (manager)
            manager.authorizeAndDeleteSelected()
    }
    function toolShown() {
        if (showsIntro)
            return
        isVisible = true
        if (manager && introRule.startsScanOnArrival) {
            manager.viewDiagnostic("startQueuedScan() called from mainContent.onAppear (skipIntro)")
            startQueuedScan()
        }
    }

    ToolScreenFrame {
        anchors.fill: parent
        showsIntro: view.showsIntro
        backgroundGreen: Qt.rgba(0.12, 0.65, 0.25, 1)
        crossFades: true

        // ---- Intro ----
        intro: ToolIntroView {
            objectName: "aiModelsIntro"
            title: qsTr("ai_models_title")
            sessionKey: view.sessionKey
            description: qsTr("ai_models_intro_description")
            icon: "sparkles"
            color: view.accentColor
            skipIntroSetting: AppSettings.skipIntro_aimodels
            requiresConfirmation: view.forceIntro && view.hasScanned
            animateEntrance: true
            onStarted: view.startFromIntro()
        }

        // ---- Tool ----
        ToolHeaderColumn {
            id: header
            shown: view.isVisible

            Item {
                width: parent.width
                height: Math.max(titleBlock.height, 40)
                ToolHeaderTitle {
                    id: titleBlock
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "sparkles"
                    accent: view.accentColor
                    title: qsTr("ai_models_title")
                    // The whole description, over as many lines as it takes.
                    subtitle: qsTr("ai_models_intro_description")
                    subtitleObjectName: "headerDescription"
                    subtitleWidth: header.width - 140
                    subtitleLines: 0
                    leadsToIntro: true
                    onIntroRequested: view.forceIntro = true
                }
                // Rescan, only after a completed scan and while none runs.
                Rectangle {
                    objectName: "rescanButton"
                    visible: view.hasScanned && !view.scanning
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: 34; height: 34; radius: 17
                    color: view.premium ? Theme.premiumGreenSurface : view.accentColor
                    border.width: 1
                    border.color: Look.alpha(view.accentColor, rescanArea.containsMouse ? 0.55 : 0.22)
                    scale: rescanArea.containsMouse && Look.transitions ? 1.08 : 1
                    Behavior on scale { enabled: Look.animate; Spring { response: 0.25; dampingFraction: 0.78 } }
                    SymbolIcon {
                        anchors.centerIn: parent
                        symbol: "arrow.triangle.2.circlepath"
                        size: 16
                        color: view.premium ? view.accentColor : "white"
                    }
                    PressArea {
                        id: rescanArea
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: view.startQueuedScan()
                    }
                }
            }

            ToolHeaderDivider { width: parent.width; accent: view.accentColor }
        }

        ToolContentArea {
            id: stateArea
            objectName: "stateArea"
            width: parent.width
            y: header.y + header.height + 12
            height: parent.height - y
            shown: view.isVisible
            delay: 100
            duration: 600
            rise: 15

            QueuedToolWaitingView {
                objectName: "waitingView"
                anchors.centerIn: parent
                visible: view.contentState === "waiting"
                item: view.toolItem
                queue: view.queue
            }

            Column {
                objectName: "scanningView"
                anchors.centerIn: parent
                visible: view.contentState === "scanning"
                spacing: 16
                PremiumLoadingSpinner {
                    anchors.horizontalCenter: parent.horizontalCenter
                    size: 40; lineWidth: 4; tint: view.accentColor
                    isAnimating: parent.visible
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("ai_models_scanning")
                    color: Theme.secondary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.bodySize
                }
            }

            ToolEmptyState {
                objectName: "emptyView"
                anchors.centerIn: parent
                visible: view.contentState === "empty"
                width: Math.min(parent.width - 60, 460)
                symbol: "sparkles"
                accent: view.accentColor
                title: qsTr("ai_models_no_files")
                titleWraps: false
                message: qsTr("ai_models_no_files_desc")
                ModernButton {
                    objectName: "scanAgainButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("cloud_optimizer_scan_again")
                    color: view.accentColor
                    onHoveredChanged: view.isScanAgainHovered = hovered
                    onClicked: view.startQueuedScan()
                }
            }

            // The list and its selection bar.
            Item {
                anchors.fill: parent
                visible: view.contentState === "list"

                ListView {
                    id: list
                    objectName: "modelList"
                    anchors.fill: parent
                    anchors.bottomMargin: selectionBar.height
                    anchors.leftMargin: 30
                    anchors.rightMargin: 30
                    topMargin: 8
                    bottomMargin: 12
                    spacing: 12
                    clip: true
                    model: view.manager
                    boundsBehavior: Flickable.StopAtBounds
                    Basic.ScrollBar.vertical: Basic.ScrollBar { policy: Basic.ScrollBar.AsNeeded }
                    delegate: AIModelRowView {
                        width: ListView.view.width
                        manager: view.manager
                        appGreen: view.accentColor
                    }
                }

                Rectangle {
                    id: selectionBar
                    objectName: "selectionBar"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 76
                    color: Look.alpha(Theme.windowBackground, 0.95)
                    Rectangle { width: parent.width; height: 1; color: Look.alpha(Theme.secondary, 0.3 * 0.4) }
                    Column {
                        x: 30
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        Text {
                            text: qsTr("ai_models_selected_size")
                            color: Theme.secondary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.captionSize
                        }
                        Text {
                            objectName: "selectedSizeText"
                            text: view.manager ? view.manager.sizeText(view.manager.selectedSize) : ""
                            color: view.hasSelection ? Theme.primary : Theme.secondary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.title2Size
                            font.weight: Font.Bold
                        }
                    }
                    Basic.AbstractButton {
                        id: cleanButton
                        objectName: "cleanButton"
                        anchors.right: parent.right
                        anchors.rightMargin: 30
                        anchors.verticalCenter: parent.verticalCenter
                        enabled: view.hasSelection
                        hoverEnabled: true
                        onHoveredChanged: view.isOptimizeHovered = hovered && view.hasSelection
                        leftPadding: 22; rightPadding: 22; topPadding: 10; bottomPadding: 10
                        scale: view.isOptimizeHovered && Look.transitions ? 1.03 : 1
                        Behavior on scale { enabled: Look.animate; Spring { response: 0.3; dampingFraction: 0.82 } }
                        onClicked: view.requestClean()
                        contentItem: Row {
                            spacing: 8
                            SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "trash.fill"; size: 14; color: "white" }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: qsTr("ai_models_clean_button")
                                color: "white"
                                font.family: Theme.roundedFontFamily
                                font.pixelSize: Theme.bodySize
                                font.weight: Font.Medium
                            }
                        }
                        background: Item {
                            layer.enabled: true
                            layer.effect: PremiumGlow { glowColor: view.accentColor; active: view.premium && view.isOptimizeHovered; glowRadius: 10; glowOpacity: 0.3 }
                            Rectangle {
                                anchors.fill: parent
                                radius: height / 2
                                color: view.hasSelection ? view.accentColor : Look.alpha(Theme.secondary, 0.5)
                                layer.enabled: true
                                layer.effect: Shadow {
                                    shadowColor: view.hasSelection ? Look.alpha(view.accentColor, 0.4) : "transparent"
                                    shadowRadius: view.isOptimizeHovered ? 10 : 5
                                    offsetY: 2
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // Removal is permanent: the question names the count and the total.
    RedoConfirmationDialog {
        objectName: "cleanConfirmation"
        isPresented: view.confirmingClean
        title: qsTr("ai_models_confirm_clean_title")
        message: view.confirmingClean && view.manager ? view.manager.cleanConfirmationMessage() : ""
        confirmActionTitle: qsTr("ai_models_confirm_clean_action")
        onConfirmRequested: view.confirmClean()
        onCancelRequested: view.confirmingClean = false
    }
}
