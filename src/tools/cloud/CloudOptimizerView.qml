import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui
import Sorvana.Core

// The cloud-file screen: the intro until a scan was started in this run (or the intro is
// skipped), then the header (reanalyse and settings buttons, the search row) over the waiting,
// no-access, scanning, results or completed state. The results hold the select-all bar, the
// distribution of the bytes by kind and one row per file, over the bottom bar with Deselect All
// and the free-local-space button. The decisions are the manager's; this file lays them out.
Item {
    id: view
    objectName: "cloudOptimizerView"

    // The window's CloudOptimizerManager.
    property QtObject manager: null
    // The main window's state (its scan queue), given by the detail pane when the screen is made.
    property QtObject windowState: null
    // The main window's scan queue, when the router placed this screen.
    property QtObject queue: windowState ? windowState.toolScanQueue : null

    readonly property string toolItem: "cloudOptimizer"
    readonly property string sessionKey: "cloudoptimizer"
    readonly property bool premium: Look.premium
    readonly property color accentColor: AppSettings.appAccentColor.value === "AppGreen" ? Qt.rgba(0.12, 0.65, 0.25, 1) : Theme.accent
    readonly property color mediaColor: "#0a84ff"

    property bool forceIntro: false
    property bool introStarted: ToolIntroRules.hasSessionKey(sessionKey)
    property bool showingCloudSettings: false
    property bool isVisible: false
    property bool scanAttempted: false
    property string hoveredItemId: ""
    property bool isCloudScanAgainHovered: false


    readonly property bool queued: queue !== null && queue.queue !== undefined && queue.isQueued(toolItem)
    readonly property bool scanning: manager !== null && manager.isScanning
    readonly property bool hasScanned: manager !== null && manager.hasScanned
    ToolIntroFace {
        id: introRule
        forced: view.forceIntro; skipped: AppSettings.skipIntro_cloudoptimizer.value === true; startedThisLaunch: view.introStarted
        hasScanned: view.hasScanned; scanning: view.scanning; queued: view.queued
        onArrived: view.toolShown()
    }
    readonly property bool showsIntro: introRule.showsIntro
    readonly property string contentState: manager === null ? "completed"
        : stateOf(queued, scanAttempted, scanning, hasScanned, manager.hasFullDiskAccess, manager.itemCount)
    // Read again whenever one of its inputs changes.
    function stateOf(q, attempted, s, h, access, n) { return manager.contentState(q, attempted) }
    readonly property bool hasSelection: manager !== null && manager.selectedSize >= 1

    function startQueuedScan() {
        scanAttempted = true
        if (manager)
            manager.startQueuedScan(queue)
    }
    function startFromIntro() {
        forceIntro = false
        startQueuedScan()
        introStarted = true
    }
    function refreshFullDiskAccess() {
        if (!manager)
            return
        manager.checkFullDiskAccess()
        if (manager.hasFullDiskAccess)
            startQueuedScan()
    }
    // The tool's appearance, on the next turn: with the intro skipped, and every time it shows.
    function toolShown() {
        if (showsIntro)
            return
        isVisible = false
        entrance.interval = Look.transitions ? 80 : 0
        entrance.restart()
        if (manager && manager.needsAutomaticScan(queued))
            startQueuedScan()
        if (manager && introRule.startsScanOnArrival) {
            manager.viewDiagnostic("startQueuedScan() called from mainContent.onAppear (skipIntro)")
            startQueuedScan()
        }
    }
    Timer { id: entrance; onTriggered: view.isVisible = true }

    ToolScreenFrame {
        anchors.fill: parent
        showsIntro: view.showsIntro
        backgroundGreen: Qt.rgba(0.12, 0.65, 0.25, 1)
        crossFades: true

        // ---- Intro ----
        intro: ToolIntroView {
            objectName: "cloudOptimizerIntro"
            title: qsTr("cloud_optimizer_title")
            sessionKey: view.sessionKey
            description: qsTr("cloud_optimizer_intro_description")
            icon: "cloud"
            color: view.accentColor
            skipIntroSetting: AppSettings.skipIntro_cloudoptimizer
            requiresConfirmation: view.forceIntro && view.hasScanned
            animateEntrance: true
            headerAccessory: settingsButtonComponent
            onStarted: view.startFromIntro()
        }

        // ---- Tool ----
        ToolHeaderColumn {
            id: header
            z: 100
            spacing: 14
            shown: view.isVisible

            Item {
                width: parent.width
                height: Math.max(titleBlock.height, 40)
                ToolHeaderTitle {
                    id: titleBlock
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "cloud"
                    accent: view.accentColor
                    title: qsTr("cloud_optimizer_title")
                    // A second line where a language needs one, never a cut sentence.
                    subtitle: qsTr("cloud_optimizer_intro_description")
                    subtitleWidth: header.width - 180
                    subtitleLines: 2
                }
                Row {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 10
                    CloudCircleButton {
                        objectName: "reanalyzeButton"
                        visible: view.hasScanned && !view.scanning
                        symbol: "arrow.triangle.2.circlepath"
                        accent: view.accentColor
                        tip: qsTr("cloud_optimizer_reanalyze_help")
                        onClicked: view.manager.reapplyFilters()
                    }
                    Loader { sourceComponent: settingsButtonComponent }
                }
            }

            // The search row, once a scan has listed something.
            Row {
                visible: view.hasScanned && !view.scanning && view.manager !== null && view.manager.itemCount > 0
                spacing: 0
                ToolSearchField {
                    objectName: "searchField"
                    width: 260
                    height: 28
                    color: view.premium ? Look.alpha(Theme.premiumGreenSurface, 0.8) : Theme.controlBackground
                    border.color: Look.alpha(Theme.secondary, 0.15)
                    glassSize: 12
                    inputInset: 18
                    placeholder: qsTr("network_scanner_search_placeholder")
                    text: view.manager ? view.manager.searchQuery : ""
                    onEdited: (text) => { if (view.manager) view.manager.searchQuery = text }
                }
            }

            ToolHeaderDivider { width: parent.width; accent: view.accentColor }
        }

        ToolContentArea {
            id: contentArea
            objectName: "contentArea"
            width: parent.width
            y: header.y + header.height + 8
            height: parent.height - y
            shown: view.isVisible

            QueuedToolWaitingView {
                objectName: "waitingView"
                anchors.centerIn: parent
                visible: view.contentState === "waiting"
                item: view.toolItem
                queue: view.queue
            }

            FullDiskAccessBanner {
                objectName: "accessBanner"
                anchors.centerIn: parent
                width: Math.min(parent.width - 60, 560)
                visible: view.contentState === "noAccess"
                title: qsTr("fda_restricted_access")
                message: qsTr("cloud_optimizer_fda_message")
                actionTitle: qsTr("fda_show_folder")
                folder: manager ? manager.unreadableFolder : ""
                refreshAction: function () { view.refreshFullDiskAccess() }
            }

            Column {
                objectName: "scanningView"
                anchors.centerIn: parent
                visible: view.contentState === "scanning"
                spacing: 14
                width: Math.min(parent.width - 60, 560)
                PremiumLoadingSpinner {
                    anchors.horizontalCenter: parent.horizontalCenter
                    size: 40; lineWidth: 4; tint: view.accentColor
                    isAnimating: parent.visible
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("cloud_optimizer_scanning")
                    color: Theme.secondary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.bodySize
                }
                Text {
                    objectName: "currentScanPath"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    visible: view.manager !== null && view.manager.currentScanPath.length > 0
                    text: view.manager ? view.manager.currentScanPath : ""
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                    color: Look.alpha(Theme.secondary, 0.85)
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.captionSize
                }
            }

            ToolEmptyState {
                objectName: "completedView"
                anchors.centerIn: parent
                visible: view.contentState === "completed"
                width: Math.min(parent.width - 60, 460)
                readonly property bool freed: view.manager !== null && view.manager.totalFreedSpace > 0
                symbol: "cloud.fill"
                accent: view.accentColor
                // "Everything Is Optimized!" only where a client that frees copies was found.
                title: view.manager ? view.manager.completedTitle : qsTr("cloud_optimizer_all_optimized")
                titleObjectName: "completedTitle"
                message: view.manager ? view.manager.completedMessage : qsTr("cloud_optimizer_no_files")
                messageObjectName: "completedSubtitle"
                Text {
                    objectName: "lookedForText"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WrapAnywhere
                    visible: text.length > 0
                    text: view.manager ? view.manager.lookedForText : ""
                    color: Look.alpha(Theme.secondary, 0.85)
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.captionSize
                }
                Rectangle {
                    objectName: "reportCard"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: view.manager !== null && !!view.manager.lastOptimizationReport
                    width: reportColumn.width + 32
                    height: reportColumn.height + 24
                    radius: 8
                    color: view.premium ? Look.alpha(Theme.premiumGreenSurface, 0.98) : Theme.controlBackground
                    Column {
                        id: reportColumn
                        anchors.centerIn: parent
                        spacing: 4
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: qsTr("cloud_optimizer_report_title")
                            color: Theme.secondary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.captionSize
                        }
                        Text {
                            objectName: "reportText"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: view.manager && view.manager.lastOptimizationReport ? view.manager.reportText() : ""
                            color: Theme.primary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.subheadlineSize
                            font.weight: Font.DemiBold
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: view.manager && view.manager.lastOptimizationReport ? view.manager.reportDateText() : ""
                            color: Theme.secondary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.captionSize - 1
                        }
                    }
                }
                ModernButton {
                    objectName: "scanAgainButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("cloud_optimizer_scan_again")
                    color: view.accentColor
                    onHoveredChanged: view.isCloudScanAgainHovered = hovered
                    onClicked: view.startQueuedScan()
                }
            }

            // Results: select-all bar, distribution, rows; the bottom bar under them.
            Item {
                anchors.fill: parent
                visible: view.contentState === "results"

                ListView {
                    id: list
                    objectName: "resultsList"
                    anchors.fill: parent
                    anchors.bottomMargin: bottomBar.height
                    anchors.leftMargin: 30
                    anchors.rightMargin: 30
                    topMargin: 8
                    bottomMargin: 12
                    spacing: 8
                    clip: true
                    model: view.manager ? view.manager.rows : null
                    boundsBehavior: Flickable.StopAtBounds
                    Basic.ScrollBar.vertical: Basic.ScrollBar { policy: Basic.ScrollBar.AlwaysOn }
                    header: Column {
                        width: ListView.view.width
                        spacing: 8
                        bottomPadding: 8
                        // Select all over the shown rows.
                        Rectangle {
                            objectName: "selectAllBar"
                            width: parent.width
                            height: 36
                            radius: 8
                            color: view.premium ? Theme.premiumGreenBase : "transparent"
                            Row {
                                x: 12
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 8
                                SymbolIcon {
                                    objectName: "selectAllMark"
                                    anchors.verticalCenter: parent.verticalCenter
                                    readonly property bool all: view.manager !== null && view.manager.allVisibleSelected
                                    symbol: all ? "checkmark.circle.fill" : "circle"
                                    size: 18
                                    color: all ? view.accentColor : Theme.secondary
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: qsTr("select_all")
                                    color: Theme.secondary
                                    font.family: Theme.fontFamily
                                    font.pixelSize: Theme.bodySize
                                }
                            }
                            PressArea {
                                objectName: "selectAllButton"
                                anchors.fill: parent
                                onClicked: view.manager.toggleSelectAllVisible()
                            }
                        }
                        // The distribution of the listed bytes by kind (the whole list, not the search).
                        Rectangle {
                            objectName: "distributionCard"
                            width: parent.width
                            height: distribution.height + 24
                            radius: 8
                            color: view.premium ? Look.alpha(Theme.premiumGreenSurface, 0.98) : "transparent"
                            Column {
                                id: distribution
                                x: 12; y: 12
                                width: parent.width - 24
                                spacing: 8
                                readonly property var fractions: view.manager ? view.manager.kindFractions : ({})
                                Text {
                                    text: qsTr("cloud_optimizer_distribution")
                                    color: Theme.secondary
                                    font.family: Theme.fontFamily
                                    font.pixelSize: Theme.captionSize
                                }
                                Item {
                                    width: parent.width
                                    height: 8
                                    layer.enabled: true
                                    layer.effect: RoundedMask { cornerRadius: 4 }
                                    Row {
                                        spacing: 2
                                        Repeater {
                                            model: ["document", "media", "other"]
                                            Rectangle {
                                                required property string modelData
                                                objectName: "bar_" + modelData
                                                height: 8
                                                width: distribution.width * (distribution.fractions[modelData] || 0)
                                                color: view.kindColor(modelData)
                                            }
                                        }
                                    }
                                }
                                Row {
                                    spacing: 14
                                    Repeater {
                                        model: [["document", "cloud_optimizer_documents"], ["media", "cloud_optimizer_media"], ["other", "cloud_optimizer_others"]]
                                        Row {
                                            required property var modelData
                                            spacing: 5
                                            Rectangle { width: 8; height: 8; radius: 4; anchors.verticalCenter: parent.verticalCenter; color: view.kindColor(parent.modelData[0]) }
                                            Text {
                                                text: qsTr(parent.modelData[1])
                                                color: Theme.secondary
                                                font.family: Theme.fontFamily
                                                font.pixelSize: Theme.captionSize - 1
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                    delegate: CloudFileRow {
                        width: ListView.view.width
                        manager: view.manager
                        accent: view.accentColor
                        kindColor: view.kindColor(kind)
                        hoveredItemId: view.hoveredItemId
                        onHoverChanged: (id, inside) => {
                            if (inside)
                                view.hoveredItemId = id
                            else if (view.hoveredItemId === id)
                                view.hoveredItemId = ""
                        }
                    }
                }

                ToolSelectionBar {
                    id: bottomBar
                    objectName: "bottomBar"
                    height: barRow.height + 28
                    accent: view.accentColor
                    Item {
                        id: barRow
                        x: 30
                        y: 14
                        width: parent.width - 60
                        height: Math.max(summary.height, freeButton.height)
                        Column {
                            id: summary
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 2
                            Text {
                                text: qsTr("network_scanner_selected_label")
                                color: Theme.secondary
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.captionSize
                            }
                            Text {
                                objectName: "selectedCountText"
                                text: view.manager ? (view.manager.selectedCount, view.manager.selectedCountText()) : ""
                                color: Theme.primary
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.headlineSize
                                font.weight: Font.Bold
                            }
                            Text {
                                text: view.manager ? Strings.byteCount(view.manager.selectedSize) : ""
                                color: Theme.secondary
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.captionSize
                            }
                            Text {
                                objectName: "evictProblemText"
                                visible: text.length > 0
                                width: barRow.width - freeButton.width - 220
                                wrapMode: Text.WordWrap
                                text: view.manager ? view.manager.evictProblem : ""
                                color: Theme.orange
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.captionSize
                            }
                            Text {
                                objectName: "bottomReportText"
                                visible: view.manager !== null && !!view.manager.lastOptimizationReport
                                text: view.manager && view.manager.lastOptimizationReport ? view.manager.reportText() : ""
                                color: view.accentColor
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.captionSize
                            }
                        }
                        PremiumSecondaryActionButton {
                            objectName: "deselectAllButton"
                            anchors.right: freeButton.left
                            anchors.rightMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("deselect_all")
                            symbol: "xmark.circle"
                            enabled: view.hasSelection
                            onClicked: view.manager.setAllSelected(false)
                        }
                        ToolPrimaryActionButton {
                            id: freeButton
                            objectName: "freeLocalSpaceButton"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            enabled: view.hasSelection && !(view.manager && view.manager.isOptimizing)
                            tint: view.accentColor
                            active: view.hasSelection
                            busy: view.manager !== null && view.manager.isOptimizing
                            grows: Look.transitions
                            text: view.manager ? (view.manager.selectedSize, view.manager.freeLocalSpaceText()) : ""
                            onClicked: view.manager.optimizeSelected()
                        }
                    }
                }
            }
        }
    }

    function kindColor(kind) {
        return kind === "document" ? view.accentColor : kind === "media" ? view.mediaColor : Theme.orange
    }

    // ---- Pieces ----
    Component {
        id: settingsButtonComponent
        CloudCircleButton {
            id: gear
            objectName: "settingsButton"
            symbol: "gearshape.fill"
            accent: view.accentColor
            tip: qsTr("cloud_optimizer_settings_help")
            onClicked: Look.withTransitionPreference(() => { view.showingCloudSettings = !view.showingCloudSettings })
            TransitionAwarePopup {
                id: popover
                objectName: "settingsPopover"
                readonly property real arrowSize: 14
                // The intro's gear and the header's share the flag; only the one on screen opens.
                visible: view.showingCloudSettings && gear.visible
                onClosed: view.showingCloudSettings = false
                // Right-aligned with the gear, just under it, its arrow pointing up at it.
                y: gear.height + arrowSize / 2 + 4
                x: gear.width - width
                padding: view.premium ? 18 : 14
                background: Item {
                    Rectangle {
                        // The arrow, on the edge that faces the gear, at the gear's centre.
                        x: popover.width - gear.width / 2 - width / 2
                        y: -height / 2 + 1
                        width: popover.arrowSize
                        height: popover.arrowSize
                        rotation: 45
                        color: panelGround.color
                        border.width: 1
                        border.color: panelGround.border.color
                    }
                    Rectangle {
                        id: panelGround
                        anchors.fill: parent
                        radius: 14
                        color: view.premium ? Theme.premiumGreenBase : Theme.windowBackground
                        border.width: 1
                        border.color: Qt.rgba(1, 1, 1, 0.1)
                    }
                    Rectangle {
                        // Covers the arrow's inner half, so it reads as part of the panel.
                        x: popover.width - gear.width / 2 - popover.arrowSize
                        y: 1
                        width: popover.arrowSize * 2
                        height: popover.arrowSize / 2 + 1
                        color: panelGround.color
                    }
                }
                CloudSettingsPanel { manager: view.manager; accent: view.accentColor }
            }
        }
    }
}
