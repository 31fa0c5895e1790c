import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Sorvana.Core
import Sorvana.Ui
import Sorvana.Net

// The privacy traces cleaner's screen: the intro card, then the tool column (header with its
// three round buttons and the mode bar, the access notice, the granted-folder bar) over one of
// the waiting card, the scan progress, the result view or the list of traces with its summary
// bar; the clean-up confirmation lies over everything. The rules (what Clean asks, what a mode
// button does, the mode on arrival) are the manager's.
Item {
    id: root
    objectName: "privacySweepView"

    property var manager: null
    // The main window's state (its scan queue), given by the detail pane when the screen is made.
    property QtObject windowState: null
    property var scanQueue: windowState ? windowState.toolScanQueue : null

    // ---- Settings ----

    readonly property string appVisual: AppSettings.appVisual.value
    readonly property bool premiumLook: appVisual === "premium"
    readonly property bool transitions: Look.transitions
    readonly property color accentColor: AppSettings.appAccentColor.value === "AppGreen" ? Qt.rgba(0.12, 0.65, 0.25, 1) : Theme.accent

    // ---- View state ----
    property bool forceIntro: false
    property var expandedItemIDs: ({})
    property bool showingSettings: false
    property string selectedMode: "safe"
    property bool isVisible: false
    property bool showingCleanupConfirmation: false
    property bool isCleanupConfirmationVisible: false
    property string cleanupPromptKind: "none"
    property var hoveredItemId: null
    property string hoveredPrivacyMode: ""
    property bool introStarted: ToolIntroRules.hasSessionKey("privacy")
    property bool showingCommunitySuggestion: false
    property var activeReportTarget: null

    readonly property bool hasScanned: manager ? manager.hasScanned : false
    readonly property bool isScanning: manager ? manager.isScanning : false
    readonly property bool isQueued: scanQueue ? (scanQueue.queue, scanQueue.activeItem, scanQueue.isQueued("privacySweep")) : false
    ToolIntroFace {
        id: introRule
        forced: root.forceIntro; skipped: AppSettings.skipIntro_privacy.value === true; startedThisLaunch: root.introStarted
        hasScanned: root.hasScanned; scanning: root.isScanning; queued: root.isQueued
    }
    readonly property bool showIntro: introRule.showsIntro
    readonly property real selectedTotal: manager ? manager.selectedSize : 0

    readonly property var modes: [
        { mode: "safe", title: qsTr("privacy_mode_safe"), help: qsTr("privacy_mode_safe_help"), color: root.accentColor },
        { mode: "balanced", title: qsTr("privacy_mode_balanced"), help: qsTr("privacy_mode_balanced_help"), color: Theme.orange },
        { mode: "maximum", title: qsTr("privacy_mode_maximum"), help: qsTr("privacy_mode_maximum_help"), color: Theme.red }
    ]
    function depthOf(mode) { return mode === "maximum" ? "deep" : mode === "balanced" ? "complete" : "safe" }

    function startQueuedScan(depth) {
        if (manager)
            manager.startQueuedScan(scanQueue, depth === undefined ? depthOf(selectedMode) : depth)
    }
    function arrive() {
        if (!manager)
            return
        manager.checkFullDiskAccess()
        selectedMode = manager.arrivalMode(AppSettings.privacyDefaultMode.value)
        if (introRule.startsScanOnArrival) {
            manager.logView("startQueuedScan() called from mainContent.onAppear (skipIntro)")
            startQueuedScan()
        }
    }
    function selectMode(mode) {
        selectedMode = mode
        const stored = AppSettings.privacyDefaultMode.value
        AppSettings.privacyDefaultMode.value = mode
        const choice = manager.modeChoice(mode)
        if (choice.scanDepth !== "")
            startQueuedScan(choice.scanDepth)
        else
            manager.applySelectionMode(mode)
        if (stored !== mode)
            defaultModeChanged(mode)
    }
    // A change of the stored default mode: it becomes the mode, and results on screen are
    // scanned again at its depth (a start for a queued or running scan adds nothing).
    function defaultModeChanged(mode) {
        if (["safe", "balanced", "maximum"].indexOf(mode) < 0)
            return
        selectedMode = mode
        if (hasScanned && !isScanning)
            startQueuedScan(depthOf(mode))
    }
    function sourcesChanged() {
        if (hasScanned && !isScanning)
            startQueuedScan(depthOf(selectedMode))
    }
    function toggleExpansion(id, expanded) {
        const next = Object.assign({}, expandedItemIDs)
        if (expanded)
            delete next[id]
        else
            next[id] = true
        expandedItemIDs = next
    }
    function updateHoveredItem(id, hovering) {
        if (hovering)
            hoveredItemId = id
        else if (hoveredItemId === id)
            hoveredItemId = null
    }
    function cleanButtonTapped() {
        const answer = manager.cleanButtonTapped(selectedMode)
        if (answer === "ignored")
            return
        if (answer === "none") {
            confirmCleanup()
            return
        }
        cleanupPromptKind = answer
        showingCleanupConfirmation = true
        isCleanupConfirmationVisible = false
        isCleanupConfirmationVisible = true
    }
    function confirmCleanup() { manager.performCleanup() }
    function dismissCleanupConfirmation() {
        isCleanupConfirmationVisible = false
        dismissTimer.interval = transitions ? 280 : 0
        dismissTimer.restart()
    }
    Timer { id: dismissTimer; onTriggered: root.showingCleanupConfirmation = false }
    Timer { id: entranceTimer; interval: root.transitions ? 80 : 0; onTriggered: root.isVisible = true }

    Connections {
        target: AppSettings.privacyDefaultMode
        function onValueChanged() { if (root.selectedMode !== AppSettings.privacyDefaultMode.value) root.defaultModeChanged(AppSettings.privacyDefaultMode.value) }
    }
    Connections { target: AppSettings.privacyIncludeSafari; function onValueChanged() { root.sourcesChanged() } }
    Connections { target: AppSettings.privacyIncludeChromium; function onValueChanged() { root.sourcesChanged() } }
    Connections { target: AppSettings.privacyIncludeFirefox; function onValueChanged() { root.sourcesChanged() } }
    Connections { target: AppSettings.privacyIncludeMessengers; function onValueChanged() { root.sourcesChanged() } }

    // ---- Frame ----
    // The face that comes in (the intro or the tool) fades up and grows from 98 %.
    ToolFaceLoader {
        id: mainContent
        anchors.fill: parent
        showingIntro: root.showIntro
        intro: introCard
        tool: toolContent
    }

    Component {
        id: introCard
        ToolIntroView {
            objectName: "privacy_intro"
            title: qsTr("privacy_title")
            sessionKey: "privacy"
            description: qsTr("privacy_intro_description")
            icon: "lock.shield"
            color: root.accentColor
            skipIntroSetting: AppSettings.skipIntro_privacy
            requiresConfirmation: root.forceIntro && root.hasScanned
            animateEntrance: true
            headerAccessory: settingsButtonComponent
            onStarted: {
                root.forceIntro = false
                root.introStarted = true
                root.startQueuedScan()
            }
        }
    }

    Component {
        id: toolContent
        Item {
            objectName: "privacy_tool"
            Component.onCompleted: {
                root.arrive()
                root.isVisible = false
                entranceTimer.restart()
            }
            Component.onDestruction: root.isVisible = false

            ZirezuvDetailBackground { anchors.fill: parent; visible: root.premiumLook; appGreen: Qt.rgba(0.12, 0.65, 0.25, 1) }
            Rectangle { anchors.fill: parent; visible: !root.premiumLook; color: Theme.windowBackground }

            Column {
                id: header
                z: 20
                anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 22; leftMargin: 30; rightMargin: 30 }
                spacing: 16
                opacity: root.isVisible ? 1 : 0
                transform: Translate { y: root.isVisible ? 0 : 20; Behavior on y { enabled: root.transitions; NumberAnimation { duration: 500; easing.type: Easing.OutCubic } } }
                Behavior on opacity { enabled: root.transitions; NumberAnimation { duration: 500; easing.type: Easing.OutCubic } }

                Row {
                    width: parent.width
                    spacing: 16
                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "lock.shield"; size: 48; color: root.accentColor
                        layer.enabled: root.premiumLook
                        layer.effect: PremiumGlow { glowColor: root.accentColor; active: root.premiumLook; glowRadius: 13; glowOpacity: 0.5 }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4
                        width: parent.width - 64 - headerButtons.width - 32
                        Text {
                            text: qsTr("privacy_title"); color: Theme.primary
                            font { family: Theme.roundedFontFamily; pixelSize: Theme.largeTitleSize; bold: true }
                            elide: Text.ElideRight; width: parent.width
                        }
                        Text {
                            text: qsTr("privacy_subtitle"); color: Theme.secondary
                            font { family: Theme.roundedFontFamily; pixelSize: Theme.subheadlineSize }
                            elide: Text.ElideRight; width: parent.width
                        }
                    }
                    Row {
                        id: headerButtons
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 10
                        PrivacyRoundButton {
                            objectName: "suggestionButton"
                            symbol: "lightbulb.fill"; symbolSize: 15; accent: root.accentColor; premium: root.premiumLook
                            tooltip: qsTr("community_suggestion_title")
                            onClicked: root.showingCommunitySuggestion = true
                        }
                        PrivacyRoundButton {
                            objectName: "rescanButton"
                            symbol: "arrow.triangle.2.circlepath"; symbolSize: 16; accent: root.accentColor; premium: root.premiumLook
                            tooltip: qsTr("rescan")
                            enabled: !root.isScanning
                            opacity: root.isScanning ? 0.45 : 1
                            onClicked: root.startQueuedScan()
                        }
                        Loader { sourceComponent: settingsButtonComponent }
                    }
                }

                Row {
                    objectName: "privacyModeBar"
                    visible: root.hasScanned && !root.isScanning
                    spacing: 10
                    topPadding: 4; bottomPadding: 4
                    Repeater {
                        model: root.modes
                        delegate: PrivacyModeButton {
                            required property var modelData
                            title: modelData.title
                            tint: modelData.color
                            selected: root.selectedMode === modelData.mode
                            premium: root.premiumLook
                            tooltip: modelData.help
                            enabled: !root.isScanning
                            onClicked: root.selectMode(modelData.mode)
                        }
                    }
                }

                ToolHeaderDivider { width: parent.width; accent: root.accentColor; plainColor: Look.alpha(Theme.tertiary, 0.55) }
            }

            Column {
                id: notices
                anchors { left: parent.left; right: parent.right; top: header.bottom; topMargin: 16 }
                spacing: 10
                FullDiskAccessBanner {
                    objectName: "privacyAccessNotice"
                    visible: root.manager && (root.manager.wasSkippedDueToFDA || root.hasScanned) && !root.manager.hasFullDiskAccess
                    anchors { left: parent.left; right: parent.right; leftMargin: 30; rightMargin: 30 }
                    title: qsTr("fda_restricted_access")
                    message: qsTr("privacy_full_disk_message")
                    actionTitle: qsTr("fda_show_folder")
                    folder: root.manager ? root.manager.unreadableFolder : ""
                    refreshAction: function () {
                        root.manager.checkFullDiskAccess()
                        if (root.manager.hasFullDiskAccess)
                            root.startQueuedScan()
                    }
                }
                Item {
                    objectName: "privacyFolderBar"
                    anchors { left: parent.left; right: parent.right; leftMargin: 30; rightMargin: 30 }
                    height: 30
                    opacity: root.isVisible ? 1 : 0
                    Behavior on opacity { enabled: root.transitions; SequentialAnimation { PauseAnimation { duration: 80 } NumberAnimation { duration: 500; easing.type: Easing.OutCubic } } }
                    transform: Translate {
                        y: root.isVisible ? 0 : 20
                        Behavior on y { enabled: root.transitions; SequentialAnimation { PauseAnimation { duration: 80 } NumberAnimation { duration: 500; easing.type: Easing.OutCubic } } }
                    }
                    readonly property int folderCount: root.manager ? root.manager.selectedFolders.length : 0
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 10
                        SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "folder.fill"; size: 14; color: root.accentColor }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: Strings.format(qsTr(Strings.countKey("privacy_selected_folders_format", parent.parent.folderCount)), [parent.parent.folderCount])
                            color: Theme.secondary
                            font { family: Theme.fontFamily; pixelSize: Theme.captionSize + 1 }
                        }
                    }
                    Row {
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        spacing: 10
                        ModernButton {
                            objectName: "selectFoldersButton"
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("privacy_select_folders")
                            color: root.accentColor
                            font.pixelSize: Theme.captionSize + 1
                            // The desktop's folder chooser has no place for a message: what the
                            // choice grants is said here, before it opens.
                            ToolTip.visible: hovered
                            ToolTip.text: qsTr("privacy_select_folders_message")
                            ToolTip.delay: 600
                            // The chooser answers later; its end starts the scan of what is selected.
                            onClicked: root.manager.chooseFolders()
                            Connections {
                                target: root.manager
                                function onFolderChoiceEnded() {
                                    if (root.manager.selectedFolders.length > 0)
                                        root.startQueuedScan()
                                }
                            }
                        }
                        // A plain button: its text alone, as wide as the text, dimmed while pressed.
                        T.AbstractButton {
                            id: clearFolders
                            objectName: "clearFoldersButton"
                            visible: parent.parent.folderCount > 0
                            anchors.verticalCenter: parent.verticalCenter
                            implicitWidth: implicitContentWidth + leftPadding + rightPadding
                            implicitHeight: implicitContentHeight + topPadding + bottomPadding
                            padding: 4
                            text: qsTr("privacy_clear_folders")
                            contentItem: Text {
                                text: clearFolders.text; color: Theme.secondary
                                opacity: clearFolders.pressed ? 0.55 : 1
                                font { family: Theme.fontFamily; pixelSize: Theme.captionSize + 1 }
                            }
                            onClicked: root.manager.clearSelectedFolders()
                        }
                    }
                }
            }

            Item {
                id: stateArea
                anchors { left: parent.left; right: parent.right; top: notices.bottom; bottom: parent.bottom; topMargin: 6 }
                opacity: root.isVisible ? 1 : 0
                Behavior on opacity { enabled: root.transitions; SequentialAnimation { PauseAnimation { duration: 140 } NumberAnimation { duration: 500; easing.type: Easing.OutCubic } } }
                transform: Translate {
                    y: root.isVisible ? 0 : 20
                    Behavior on y { enabled: root.transitions; SequentialAnimation { PauseAnimation { duration: 140 } NumberAnimation { duration: 500; easing.type: Easing.OutCubic } } }
                }
                readonly property string state: root.isQueued && !root.isScanning ? "waiting"
                    : root.isScanning ? "scanning"
                    : root.manager && root.manager.itemCount === 0 && root.hasScanned ? "result" : "results"

                QueuedToolWaitingView {
                    anchors.fill: parent
                    visible: stateArea.state === "waiting"
                    item: "privacySweep"
                    queue: root.scanQueue
                }

                Column {
                    objectName: "scanningState"
                    visible: stateArea.state === "scanning"
                    anchors.centerIn: parent
                    spacing: 20
                    PremiumLoadingSpinner {
                        anchors.horizontalCenter: parent.horizontalCenter
                        size: 58; lineWidth: 6; tint: root.accentColor; appVisual: root.appVisual
                        isAnimating: parent.visible
                    }
                    Column {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 8
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: qsTr("privacy_scanning"); color: Theme.secondary
                            font { family: Theme.fontFamily; pixelSize: 22; weight: Font.DemiBold }
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            visible: text !== ""
                            text: root.manager ? root.manager.currentScanLocation : ""
                            color: Look.alpha(Theme.secondary, 0.85)
                            width: Math.min(implicitWidth, 520)
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideMiddle; maximumLineCount: 2
                            font { family: Theme.fontFamily; pixelSize: 15; weight: Font.DemiBold }
                        }
                    }
                }

                PrivacyResultView {
                    anchors.centerIn: parent
                    visible: stateArea.state === "result"
                    manager: root.manager
                    accent: root.accentColor
                    premium: root.premiumLook
                    onScanAgain: root.startQueuedScan()
                }

                Item {
                    objectName: "resultsList"
                    anchors.fill: parent
                    visible: stateArea.state === "results"
                    ListView {
                        id: list
                        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: bottomBar.top }
                        clip: true
                        spacing: 8
                        leftMargin: 30; rightMargin: 30; bottomMargin: 12
                        model: root.manager ? root.manager.groups : []
                        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                        layer.enabled: true
                        layer.effect: EdgeFadeMask { fadeTop: true; fadeBottom: true }
                        delegate: Column {
                            id: section
                            required property var modelData
                            width: list.width - 60
                            spacing: 8
                            Text {
                                // The desktop's own section in the language shown; a browser's,
                                // an application's or a granted folder's name as it is.
                                text: section.modelData.systemSource ? qsTr(section.modelData.source) : section.modelData.source
                                color: Theme.secondary
                                leftPadding: 4; rightPadding: 4; topPadding: 6
                                font { family: Theme.fontFamily; pixelSize: 13; bold: true }
                            }
                            Repeater {
                                model: section.modelData.items
                                delegate: PrivacyTraceRow {
                                    required property var modelData
                                    width: section.width
                                    item: modelData
                                    accent: root.accentColor
                                    premium: root.premiumLook
                                    expanded: root.expandedItemIDs[modelData.id] === true
                                    hovered: root.hoveredItemId === modelData.id && root.transitions
                                    onToggleItem: root.manager.toggleItem(modelData.id)
                                    onToggleChild: (childId) => root.manager.toggleSubItem(childId, modelData.id)
                                    onToggleExpanded: root.toggleExpansion(modelData.id, expanded)
                                    onHoverChanged: (inside) => root.updateHoveredItem(modelData.id, inside)
                                    onReport: (appName, path) => root.activeReportTarget = { appName: appName, path: path }
                                }
                            }
                        }
                    }

                    Rectangle {
                        id: bottomBar
                        objectName: "summaryBar"
                        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                        height: summary.implicitHeight + 32
                        color: root.premiumLook ? Look.alpha(Theme.premiumGreenBase, 0.9) : Look.alpha(Theme.windowBackground, 0.8)
                        Rectangle {
                            anchors { left: parent.left; right: parent.right; top: parent.top }
                            height: 1
                            color: root.premiumLook ? Look.alpha(root.accentColor, 0.2) : Look.alpha("grey", 0.2)
                        }
                        Column {
                            id: summary
                            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                            width: parent.width - legend.width - cleanButton.width - 70
                            spacing: 4
                            Text {
                                text: root.manager ? Strings.format(qsTr(Strings.countKey("privacy_selected_summary_format", root.manager.selectedItemCount)),
                                    [root.manager.selectedItemCount, Strings.byteCount(root.selectedTotal)]) : ""
                                color: Theme.primary
                                font { family: Theme.fontFamily; pixelSize: Theme.title2Size; bold: true }
                            }
                            Text {
                                text: root.manager ? Strings.format(qsTr(Strings.countKey("privacy_maximum_summary_format", root.manager.totalItemCount)),
                                    [root.manager.totalItemCount, Strings.byteCount(root.manager.totalSize)]) : ""
                                color: Theme.secondary
                                font { family: Theme.fontFamily; pixelSize: 12; weight: Font.DemiBold }
                            }
                            Text {
                                objectName: "failureLine"
                                visible: root.manager && root.manager.lastCleanupFailures.length > 0
                                text: root.manager ? Strings.format(qsTr(Strings.countKey("privacy_cleanup_failures_format", root.manager.lastCleanupFailures.length)), [root.manager.lastCleanupFailures.length]) : ""
                                color: Theme.orange
                                width: parent.width
                                wrapMode: Text.WordWrap; maximumLineCount: 2
                                font { family: Theme.fontFamily; pixelSize: Theme.captionSize + 1 }
                                HoverHandler { id: failureHover }
                                ToolTip.visible: failureHover.hovered
                                ToolTip.text: root.manager ? root.manager.lastCleanupFailures.join("\n") : ""
                            }
                        }
                        Row {
                            id: legend
                            anchors { right: cleanButton.left; rightMargin: 22; verticalCenter: parent.verticalCenter }
                            spacing: 10
                            Repeater {
                                model: [
                                    { color: root.accentColor, label: qsTr("privacy_safe_short"), size: root.manager ? root.manager.safeSelectedSize : 0 },
                                    { color: Theme.orange, label: qsTr("privacy_advanced_short"), size: root.manager ? root.manager.advancedSelectedSize : 0 }
                                ]
                                delegate: Row {
                                    required property var modelData
                                    spacing: 6
                                    Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 8; height: 8; radius: 4; color: modelData.color }
                                    Text {
                                        text: modelData.label + " " + Strings.byteCount(modelData.size)
                                        color: Theme.secondary
                                        font { family: Theme.fontFamily; pixelSize: Theme.captionSize + 1 }
                                    }
                                }
                            }
                        }
                        PrivacyCleanButton {
                            id: cleanButton
                            objectName: "cleanButton"
                            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                            hasSelection: root.selectedTotal > 0
                            enabled: root.selectedTotal >= 1 && !(root.manager && root.manager.isCleaning)
                            accent: root.accentColor
                            premium: root.premiumLook
                            // "up to" where records go out of a file that stays: the figure is the whole file.
                            text: Strings.format(qsTr(root.manager ? root.manager.cleanButtonKey : "clean_amount_format"),
                                                 [Strings.byteCount(root.selectedTotal)])
                            onClicked: root.cleanButtonTapped()
                        }
                    }
                }
            }
        }
    }

    Component {
        id: settingsButtonComponent
        PrivacyRoundButton {
            id: settingsButton
            objectName: "settingsButton"
            symbol: "gearshape.fill"; symbolSize: 16; accent: root.accentColor; premium: root.premiumLook
            tooltip: qsTr("privacy_settings_help")
            onClicked: root.showingSettings = !root.showingSettings
            Popup {
                id: settingsPopup
                focus: true // takes Escape while it shows
                margins: Theme.popoverMargin
                y: settingsButton.height + 8
                x: settingsButton.width - width
                width: 430
                padding: 16
                visible: root.showingSettings
                onClosed: root.showingSettings = false
                background: Rectangle {
                    radius: 12
                    color: root.premiumLook ? Theme.premiumGreenBase : Theme.windowBackground
                    border.color: Look.alpha(root.accentColor, 0.22)
                }
                contentItem: PrivacySettingsContent {
                    accent: root.accentColor
                    premium: root.premiumLook
                    defaultMode: AppSettings.privacyDefaultMode
                    includeSafari: AppSettings.privacyIncludeSafari
                    webkitBrowsers: root.manager ? root.manager.webkitBrowserNames : ""
                    includeChromium: AppSettings.privacyIncludeChromium
                    includeFirefox: AppSettings.privacyIncludeFirefox
                    includeMessengers: AppSettings.privacyIncludeMessengers
                    finalReport: AppSettings.privacyFinalReport
                }
            }
        }
    }

    // ---- The clean-up confirmation ----
    PrivacyConfirmationOverlay {
        anchors.fill: parent
        z: 100
        visible: root.showingCleanupConfirmation
        shown: root.isCleanupConfirmationVisible
        advanced: root.manager ? root.manager.advancedSelectedSize > 0 : false
        messageKey: root.manager ? root.manager.confirmationMessageKey : "privacy_cleanup_confirmation_message"
        summary: root.manager ? root.manager.removalSummary : []
        runningNote: root.manager ? root.manager.runningNote : ""
        accent: root.accentColor
        premium: root.premiumLook
        onCancel: root.dismissCleanupConfirmation()
        onConfirm: {
            root.dismissCleanupConfirmation()
            root.confirmCleanup()
        }
    }

    // ---- The suggestion and report sheets ----
    Item {
        anchors.fill: parent
        z: 90
        visible: root.showingCommunitySuggestion || root.activeReportTarget !== null
        KeyboardFocus.modal: visible
        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 0.45)
            MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; hoverEnabled: true }
        }
        Loader {
            anchors.centerIn: parent
            active: parent.visible
            sourceComponent: ZirezuvCommunitySuggestionView {
                Component.onCompleted: {
                    const target = root.activeReportTarget
                    if (target)
                        configure("privacy_traces", CommunitySuggestionForm.ReportIssue, target.appName, target.path, "caution", "")
                    else
                        configure("privacy_traces", CommunitySuggestionForm.Suggestion, "", "", undefined, "")
                }
                onCloseRequested: {
                    root.showingCommunitySuggestion = false
                    root.activeReportTarget = null
                }
            }
        }
    }
}
