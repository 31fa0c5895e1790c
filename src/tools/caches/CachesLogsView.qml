import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui
import Sorvana.Core
import Sorvana.Net
import Sorvana.Tools.Caches

// The caches and logs cleaner: the intro until a scan was started in this run (or the intro is
// skipped), then the header (title, toolbar, preset chips, the advanced mode's filter bar) over
// the waiting, scanning, simple, advanced or empty state, with the running-apps prompt, the
// force-close alert and the community sheets. Every decision is the CachesScreenState's;
// this file lays out.
Item {
    id: view
    objectName: "cachesLogsView"

    // The application's CachesManager.
    property QtObject manager: null
    // The main window's state (its scan queue), given by the detail pane when the screen is made.
    property QtObject windowState: null
    // The main window's scan queue, when the router placed this screen.
    property QtObject queue: windowState ? windowState.toolScanQueue : null
    readonly property alias controller: controller
    readonly property bool premium: Look.premium
    readonly property color appGreen: Theme.appGreen
    property bool isVisible: false

    CachesScreenState {
        id: controller
        manager: view.manager
        queue: view.queue
    }
    DropdownHost { id: dropdowns }

    // The tool's appearance, on the next turn: starting a scan changes what decides the face.
    function toolShown() {
        if (controller.showIntro)
            return
        isVisible = false
        entrance.interval = Look.transitions ? 80 : 0
        entrance.restart()
        controller.toolShown()
    }
    readonly property bool showsIntro: controller.showIntro
    onShowsIntroChanged: if (!showsIntro) Qt.callLater(toolShown)
    Component.onCompleted: if (!showsIntro) Qt.callLater(toolShown)
    Timer { id: entrance; onTriggered: view.isVisible = true }

    ToolScreenFrame {
        anchors.fill: parent
        crossFades: true
        showsIntro: controller.showIntro
        backgroundGreen: view.appGreen

        // ---- Intro ----
        intro: ToolIntroView {
            objectName: "cachesIntro"
            title: qsTr("caches_title")
            sessionKey: "caches"
            description: qsTr("caches_intro_description")
            icon: "square.stack.3d.up.fill"
            color: view.appGreen
            skipIntroSetting: AppSettings.skipIntro_caches
            requiresConfirmation: view.controller.introNeedsConfirmation
            animateEntrance: true
            headerAccessory: settingsButtonComponent
            onStarted: view.controller.startFromIntro()
        }

        // ---- Tool ----
        ToolHeaderColumn {
            id: header
            z: 20
            shown: view.isVisible

            // Title block and toolbar.
            Item {
                width: parent.width
                height: Math.max(titleBlock.height, toolbar.height)
                ToolHeaderTitle {
                    id: titleBlock
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "square.stack.3d.up.fill"
                    accent: view.appGreen
                    title: qsTr("caches_title")
                    subtitle: qsTr("caches_subtitle")
                    subtitleWidth: header.width - 220
                    leadsToIntro: true
                    // In the advanced mode the symbol does not lead back to the intro.
                    introAvailable: !controller.isAdvancedMode
                    onIntroRequested: controller.forceIntro = true
                }
                Row {
                    id: toolbar
                    objectName: "toolbar"
                    visible: controller.showsToolbar
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    ToolHeaderButton {
                        objectName: "suggestionButton"
                        symbol: "lightbulb.fill"
                        symbolSize: 15
                        tip: qsTr("community_suggestion_title")
                        onClicked: Look.withTransitionPreference(() => { controller.suggestionOpen = true })
                    }
                    ToolHeaderButton {
                        objectName: "rescanButton"
                        symbol: "arrow.triangle.2.circlepath"
                        tip: qsTr("rescan")
                        onClicked: controller.startQueuedScan()
                    }
                    Loader { sourceComponent: settingsButtonComponent }
                }
            }

            // Preset chips.
            Row {
                objectName: "presetRow"
                visible: controller.showsPresetRow
                topPadding: 4
                bottomPadding: 4
                spacing: 10
                Repeater {
                    model: controller.presetChips
                    delegate: Basic.AbstractButton {
                        id: chip
                        required property var modelData
                        objectName: "presetChip_" + modelData.preset
                        hoverEnabled: true
                        height: 30
                        leftPadding: 14
                        rightPadding: 14
                        onClicked: controller.selectPreset(modelData.preset)
                        Basic.ToolTip.visible: hovered
                        Basic.ToolTip.text: modelData.tooltip
                        Basic.ToolTip.delay: 600
                        contentItem: Text {
                            text: chip.modelData.title
                            verticalAlignment: Text.AlignVCenter
                            color: chip.modelData.selected ? "white" : chip.modelData.color
                            font.family: Theme.fontFamily; font.pixelSize: 11; font.weight: Font.Bold
                        }
                        background: Rectangle {
                            radius: 6
                            color: chip.modelData.selected ? chip.modelData.color : "transparent"
                            border.width: 1
                            border.color: Look.alpha(chip.modelData.color, chip.modelData.selected ? 0 : 0.65)
                            layer.enabled: chip.modelData.selected && view.premium
                            layer.effect: PremiumGlow { glowColor: chip.modelData.color; active: chip.modelData.selected && view.premium; glowRadius: 6; glowOpacity: 0.38 }
                        }
                    }
                }
            }

            // Filter bar of the advanced mode.
            Row {
                id: filterBar
                objectName: "filterBar"
                visible: controller.showsFilterRow
                z: dropdowns.openDropdown ? 1000 : 10
                topPadding: 4
                bottomPadding: 4
                spacing: 10
                height: 34
                Basic.AbstractButton {
                    id: backButton
                    objectName: "backButton"
                    width: 26; height: 26
                    hoverEnabled: true
                    onClicked: Look.withTransitionPreference(() => controller.leaveAdvancedMode())
                    Basic.ToolTip.visible: hovered
                    Basic.ToolTip.text: qsTr("back_help")
                    Basic.ToolTip.delay: 600
                    contentItem: SymbolIcon {
                        symbol: "chevron.left"; size: 11; weight: Font.Bold
                        color: backButton.hovered ? Theme.primary : Theme.secondary
                    }
                    background: Rectangle {
                        radius: 6
                        color: view.premium ? Look.alpha(Theme.premiumGreenRaised, backButton.hovered ? 0.85 : 1)
                                            : Look.alpha(Theme.secondary, backButton.hovered ? 0.25 : 0.15)
                        border.width: 1
                        border.color: Look.alpha(Theme.secondary, backButton.hovered ? 0.3 : 0.15)
                    }
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                }
                PremiumPicker {
                    objectName: "typePicker"
                    pickerId: "tipo_caches"
                    host: dropdowns
                    width: Math.max(170, fittingWidth)
                    verticalPadding: 4
                    isOpaque: true
                    options: controller.subcategoryOptions
                    labelFor: (o) => controller.subcategoryOptionLabel(o)
                    selection: controller.selectedType
                    onPicked: (o) => controller.selectedType = o
                }
                PremiumPicker {
                    objectName: "sortPicker"
                    pickerId: "ordem_caches"
                    host: dropdowns
                    width: Math.max(170, fittingWidth)
                    verticalPadding: 4
                    isOpaque: true
                    options: controller.sortOptions
                    labelFor: (o) => controller.sortOptionLabel(o)
                    selection: controller.selectedSort
                    onPicked: (o) => controller.selectedSort = o
                }
                ToolSearchField {
                    id: searchField
                    width: Math.min(280, Math.max(140, header.width - 26 - 340 - 40))
                    height: 26
                    clip: true
                    color: view.premium ? Look.alpha(Theme.premiumGreenBase, 0.88) : Look.alpha(Theme.controlBackground, 0.5)
                    border.color: Look.alpha(Theme.secondary, 0.1)
                    placeholder: qsTr("search_placeholder")
                    text: controller.searchQuery
                    onEdited: (text) => controller.searchQuery = text
                }
            }

            // Separator.
            ToolHeaderDivider { width: parent.width; accent: view.appGreen }
        }

        // ---- Content ----
        ToolContentArea {
            id: contentArea
            objectName: "contentArea"
            width: parent.width
            y: header.y + header.height + 16
            height: parent.height - y
            shown: view.isVisible

            // What the last scan could not look at (a container engine that did not answer).
            Column {
                id: notices
                objectName: "scanNotices"
                x: 30
                width: parent.width - 60
                visible: controller.scanNotices.length > 0 && (controller.contentState === "simple"
                    || controller.contentState === "advanced" || controller.contentState === "empty")
                height: visible ? implicitHeight : 0
                spacing: 4
                Repeater {
                    model: controller.scanNotices
                    delegate: Row {
                        required property string modelData
                        spacing: 8
                        SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "info.circle"; size: 13; color: Theme.secondary }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            width: notices.width - 21
                            wrapMode: Text.WordWrap
                            text: modelData
                            color: Theme.secondary
                            font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize
                        }
                    }
                }
            }

            Item {
                id: stateArea
                anchors.top: notices.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom

                QueuedToolWaitingView {
                    objectName: "waitingView"
                    anchors.centerIn: parent
                    visible: controller.contentState === "waiting"
                    item: "caches"
                    activeTitle: view.queue ? view.queue.activeTitle : ""
                    startNowAction: function () { controller.startQueuedNow() }
                    cancelAction: function () { controller.cancelQueued() }
                }
                EstimatedCircularProgressView {
                    objectName: "scanningView"
                    anchors.centerIn: parent
                    visible: controller.contentState === "scanning"
                    message: controller.scanMessage
                    color: view.appGreen
                    estimatedDuration: 22
                    onAborted: controller.abortScan()
                }
                // The simple and the advanced mode are two views: one replaces the other, fading
                // in and growing from 98 % on the mode switch's spring (with transitions on).
                Loader {
                    objectName: "simpleModeLoader"
                    anchors.fill: parent
                    active: controller.contentState === "simple"
                    sourceComponent: CachesSimpleMode { objectName: "simpleMode"; controller: view.controller }
                    onLoaded: resultsIn.arrive(item)
                }
                Loader {
                    objectName: "advancedModeLoader"
                    anchors.fill: parent
                    active: controller.contentState === "advanced"
                    sourceComponent: CachesAdvancedList { objectName: "advancedList"; controller: view.controller }
                    onLoaded: resultsIn.arrive(item)
                }
                ParallelAnimation {
                    id: resultsIn
                    property Item face: null
                    function arrive(item) {
                        if (!Look.animate)
                            return
                        stop()
                        item.opacity = 0
                        item.scale = 0.98
                        face = item
                        start()
                    }
                    onStopped: if (face) { face.opacity = 1; face.scale = 1 }
                    NumberAnimation { target: resultsIn.face; property: "opacity"; to: 1; duration: 1000; easing.type: Easing.OutCubic }
                    Spring { target: resultsIn.face; property: "scale"; to: 1; response: 1.0; dampingFraction: 0.88 }
                }
                Column {
                    objectName: "emptyState"
                    anchors.centerIn: parent
                    visible: controller.contentState === "empty"
                    spacing: 16
                    readonly property bool incomplete: controller.emptyState === "incomplete" || controller.emptyState === "unread"
                    SymbolIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        symbol: parent.incomplete ? "exclamationmark.triangle" : "sparkles"
                        size: 48
                        color: parent.incomplete ? Theme.orange : view.appGreen
                    }
                    Text {
                        objectName: "emptyText"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.min(560, implicitWidth)
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: controller.emptyState === "unread" ? qsTr("cache_scan_unread")
                            : parent.incomplete ? qsTr("cache_scan_incomplete") : qsTr("all_clean")
                        color: Theme.primary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.title2Size
                        font.weight: Font.Bold
                    }
                    ModernButton {
                        objectName: "emptyRescan"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: qsTr("rescan")
                        color: view.appGreen
                        onClicked: controller.startQueuedScan()
                    }
                }
            }
        }
    }

    // ---- Sheets and alerts ----

    // The running-apps prompt.
    Basic.Popup {
        id: runningAppsSheet
        objectName: "runningAppsSheet"
        focus: true // takes Escape while it shows
        parent: view
        anchors.centerIn: parent
        modal: true
        padding: 0
        closePolicy: Basic.Popup.NoAutoClose
        visible: controller.runningAppsPromptOpen
        background: null
        contentItem: RunningAppsPrompt {
            objectName: "runningAppsPrompt"
            appNames: controller.promptAppNames
            message: controller.promptMessage
            forceCloseAlways: controller.forceCloseAlways
            onForceCloseAlwaysToggled: (on) => controller.forceCloseAlways = on
            onIgnore: controller.ignoreRunningApps()
            onForceClose: controller.forceCloseRunningApps()
        }
        onOpened: contentItem.forceActiveFocus()
    }

    // The confirmation before a clean-up that quits applications first.
    RedoConfirmationDialog {
        objectName: "forceCloseAlert"
        parent: view
        title: qsTr("cache_force_close_title")
        isPresented: controller.forceCloseAlertOpen
        message: controller.forceCloseMessage
        confirmActionTitle: qsTr("cache_force_close_confirm")
        onConfirmRequested: controller.confirmForceCloseClean()
        onCancelRequested: controller.dismissForceCloseAlert()
    }

    // The community sheet: a suggestion, or a report about one item.
    Basic.Popup {
        id: community
        objectName: "communitySheet"
        focus: true // takes Escape while it shows
        parent: view
        anchors.centerIn: parent
        modal: true
        padding: 0
        width: Math.min(620, view.width - 60)
        height: Math.min(640, view.height - 60)
        background: null
        visible: controller.suggestionOpen || controller.reportOpen
        onClosed: { controller.suggestionOpen = false; controller.closeReport() }
        contentItem: Loader {
            active: community.visible
            sourceComponent: ZirezuvCommunitySuggestionView {
                Component.onCompleted: {
                    if (controller.reportOpen)
                        configure("accumulations", CommunitySuggestionForm.ReportIssue, controller.reportAppName,
                            controller.reportPath, controller.reportCaution, controller.reportDescription)
                    else
                        configure("accumulations", CommunitySuggestionForm.Suggestion, "", "", undefined, "")
                }
                onCloseRequested: community.close()
            }
        }
    }

    // ---- Pieces ----
    Component {
        id: settingsButtonComponent
        ToolHeaderButton {
            id: gear
            objectName: "settingsButton"
            symbol: "gearshape.fill"
            tip: qsTr("settings")
            onClicked: Look.withTransitionPreference(() => { controller.settingsOpen = !controller.settingsOpen })
            TransitionAwarePopup {
                objectName: "settingsPopover"
                // The intro's button and the toolbar's share the flag; only the one on screen opens.
                visible: controller.settingsOpen && gear.visible
                onClosed: { dropdowns.close(); controller.settingsOpen = false }
                y: gear.height + 8
                x: gear.width - width
                padding: view.premium ? 18 : 14
                background: Rectangle {
                    radius: 14
                    color: view.premium ? Theme.premiumSurfaceDark : Theme.windowBackground
                    border.width: 1
                    border.color: Qt.rgba(1, 1, 1, 0.1)
                }
                CachesSettingsPanel { controller: view.controller; host: dropdowns }
            }
        }
    }
}
