import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui
import Sorvana.Core
import Sorvana.Net

// The duplicate files screen over the application's DuplicateFilesManager: intro, header with
// the suggestion, rescan and settings buttons, the sort, type and search filters, the notice of
// folders that could not be read, the queued, scanning, results and completion states, the
// group cards (a lazy list: a card's copies are built only while it is expanded) and the summary
// bar with the selection and the removal.
Item {
    id: screen
    property QtObject manager: null
    // The main window's state (its scan queue), given by the detail pane when the screen is made.
    property QtObject windowState: null
    // The main window's scan queue, when the router placed this screen.
    property QtObject queue: windowState ? windowState.toolScanQueue : null
    readonly property string toolItem: "duplicateFiles"
    readonly property string sessionKey: "duplicatefiles"
    readonly property bool premium: Look.premium
    readonly property bool transitions: Look.transitions
    readonly property color appGreen: Theme.appGreen
    readonly property color red: "#e5484d"
    property bool forceIntro: false
    property bool introDone: ToolIntroRules.hasSessionKey(sessionKey)
    property bool showingSettings: false
    property bool isVisible: false
    readonly property bool scanning: manager !== null && manager.isScanning
    readonly property bool queued: queue !== null && manager !== null && !manager.isScanning && queue.queue !== undefined
                                   && queue.isQueued(toolItem)
    ToolIntroFace {
        id: introRule
        forced: screen.forceIntro; skipped: AppSettings.skipIntro_duplicatefiles.value === true; startedThisLaunch: screen.introDone
        hasScanned: screen.manager !== null && screen.manager.hasScanned; scanning: screen.scanning; queued: screen.queued
        onArrived: screen.arrive()
    }
    readonly property bool showIntro: introRule.showsIntro


    function startQueued() { if (manager) manager.startQueuedScan(queue) }
    function abortScan() { if (manager) manager.abortScan(queue) }
    // A new rule for finding copies queues a new scan over shown results; a new keep rule only
    // re-selects the present groups.
    function findingRuleChanged() {
        if (manager && manager.hasScanned && !manager.isScanning)
            startQueued()
    }
    Connections { target: AppSettings.duplicateComparisonMethod; function onValueChanged() { screen.findingRuleChanged() } }
    Connections { target: AppSettings.duplicateIgnoreExtensions; function onValueChanged() { screen.findingRuleChanged() } }
    Connections {
        target: AppSettings.duplicateAutoKeep
        function onValueChanged() {
            if (screen.manager && screen.manager.hasScanned && !screen.manager.isScanning)
                screen.manager.applyAutoKeep()
        }
    }

    // Each time the tool comes on screen (made without the intro, or the intro giving way, by its
    // start button or by "do not show again"): a scan when the intro is skipped and nothing ran,
    // and one when there is nothing to show (the queue keeps a single entry).
    function arrive() {
        // The header and then the content rise into place a moment after the face is shown.
        isVisible = false
        if (transitions)
            entrance.restart()
        else
            isVisible = true
        if (!manager)
            return
        if (introRule.startsScanOnArrival) {
            manager.logView("startQueuedScan() called from mainContent.onAppear (skipIntro)")
            startQueued()
        }
        if (manager.groupCount === 0 && !manager.isScanning && !queued)
            startQueued()
    }
    // Only a switch made on screen fades: a screen made without its intro just shows.
    property bool made: false
    Component.onCompleted: made = true
    onShowIntroChanged: if (!showIntro && made) faceIn()
    Timer { id: entrance; interval: 80; onTriggered: screen.isVisible = true }
    // The tool face that takes the intro's place fades up and grows from 98 %.
    function faceIn() {
        if (!transitions)
            return
        content.opacity = 0
        content.scale = 0.98
        faceInAnimation.restart()
    }
    ParallelAnimation {
        id: faceInAnimation
        NumberAnimation { target: content; property: "opacity"; to: 1; duration: 350; easing.type: Easing.OutCubic }
        NumberAnimation { target: content; property: "scale"; to: 1; duration: 350; easing.type: Easing.OutCubic }
    }

    DropdownHost { id: dropdowns }

    Component {
        id: settingsButton
        ToolHeaderButton {
            objectName: "settingsButton"
            symbol: "gearshape.fill"; tip: qsTr("settings")
            onClicked: Look.withTransitionPreference(() => screen.showingSettings = !screen.showingSettings)
        }
    }

    ToolScreenFrame {
        anchors.fill: parent
        showsIntro: screen.showIntro
        backgroundGreen: screen.appGreen
        intro: ToolIntroView {
            title: qsTr("duplicate_files_title")
            sessionKey: screen.sessionKey
            description: qsTr(screen.manager ? screen.manager.methodIntroKey(AppSettings.duplicateComparisonMethod.value) : "duplicate_files_intro_description")
            icon: "square.on.square"
            color: screen.appGreen
            skipIntroSetting: AppSettings.skipIntro_duplicatefiles
            requiresConfirmation: screen.forceIntro && screen.manager !== null && screen.manager.hasScanned
            headerAccessory: settingsButton
            onStarted: {
                screen.introDone = true
                screen.forceIntro = false
                screen.startQueued()
            }
        }

        Column {
            id: content
            anchors.fill: parent

            // The header block: identity and buttons, the filters, the separator.
            Column {
                id: headerBlock
                width: parent.width
                topPadding: 22
                bottomPadding: 16
                leftPadding: 30
                rightPadding: 30
                spacing: 16
                z: 20
                opacity: screen.isVisible ? 1 : 0
                Behavior on opacity { enabled: screen.transitions; NumberAnimation { duration: 500; easing.type: Easing.OutQuad } }
                transform: Translate {
                    y: screen.isVisible ? 0 : 20
                    Behavior on y { enabled: screen.transitions; NumberAnimation { duration: 500; easing.type: Easing.OutQuad } }
                }

                Item {
                    width: headerBlock.width - 60
                    height: 56
                    ToolHeaderTitle {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "square.on.square"
                        accent: screen.appGreen
                        title: qsTr("duplicate_files_title")
                        subtitle: qsTr(screen.manager ? screen.manager.methodSubtitleKey(AppSettings.duplicateComparisonMethod.value) : "duplicate_files_subtitle")
                        subtitleObjectName: "duplicatesSubtitle"
                        subtitleWidth: headerBlock.width - 60 - 64 - 140
                        leadsToIntro: true
                        tipDelay: 0
                        onIntroRequested: screen.forceIntro = true
                    }
                    Row {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        ToolHeaderButton {
                            objectName: "suggestionButton"
                            symbol: "lightbulb.fill"; symbolSize: 15; tip: qsTr("community_suggestion_title")
                            onClicked: Look.withTransitionPreference(() => suggestion.openSuggestion())
                        }
                        ToolHeaderButton {
                            objectName: "rescanButton"
                            symbol: "arrow.triangle.2.circlepath"; tip: qsTr("rescan")
                            onClicked: screen.startQueued()
                        }
                        Loader { sourceComponent: settingsButton }
                    }
                }

                Row {
                    spacing: 10
                    z: dropdowns.openDropdown !== null && dropdowns.openDropdown !== undefined ? 1000 : 10
                    PremiumPicker {
                        pickerId: "ordem_dup"; host: dropdowns; width: Math.max(140, fittingWidth); isOpaque: true; verticalPadding: 4
                        options: ["size", "alphabetical"]
                        labelFor: (o) => screen.manager ? screen.manager.sortLabel(o) : ""
                        selection: screen.manager ? screen.manager.selectedSort : "size"
                        onPicked: (o) => screen.manager.selectedSort = o
                    }
                    PremiumPicker {
                        pickerId: "tipo_dup"; host: dropdowns; width: Math.max(160, fittingWidth); isOpaque: true; verticalPadding: 4
                        options: ["all", "images", "videos", "audio", "documents", "archives", "installers"]
                        labelFor: (o) => screen.manager ? screen.manager.typeLabel(o) : ""
                        selection: screen.manager ? screen.manager.selectedType : "all"
                        onPicked: (o) => screen.manager.selectedType = o
                    }
                    Rectangle {
                        width: 260; height: 30; radius: 6
                        color: screen.premium ? Qt.rgba(20 / 255, 30 / 255, 25 / 255, 0.88) : Look.alpha(Theme.controlBackground, 0.5)
                        border.color: Look.alpha(Theme.secondary, 0.1)
                        SymbolIcon { id: glass; x: 8; anchors.verticalCenter: parent.verticalCenter; symbol: "magnifyingglass"; size: 13; color: Theme.secondary }
                        Basic.TextField {
                            anchors.left: glass.right; anchors.leftMargin: 4; anchors.right: parent.right; anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            placeholderText: qsTr("search_placeholder")
                            placeholderTextColor: Theme.secondary
                            color: Theme.primary
                            background: null
                            text: screen.manager ? screen.manager.searchQuery : ""
                            onTextEdited: screen.manager.searchQuery = text
                        }
                    }
                }

                ToolHeaderDivider { width: headerBlock.width - 60; accent: screen.appGreen; plainColor: Theme.secondary; plainOpacity: 0.55 }
            }

            FullDiskAccessBanner {
                id: accessBanner
                objectName: "accessBanner"
                x: 30
                width: parent.width - 60
                visible: screen.manager !== null && screen.manager.hasScanned && !screen.manager.hasFullDiskAccess
                height: visible ? implicitHeight : 0
                title: qsTr("fda_restricted_access")
                message: qsTr("duplicate_files_fda_message")
                actionTitle: qsTr("fda_show_folder")
                folder: screen.manager ? screen.manager.unreadableFolder : ""
                refreshAction: function () { screen.manager.checkFullDiskAccess() }
            }

            // The content area: queued, scanning, results or completion.
            ToolContentArea {
                id: stateArea
                width: parent.width
                height: content.height - headerBlock.height - (accessBanner.visible ? accessBanner.height : 0)
                shown: screen.isVisible
                animated: screen.transitions
                transform: Translate {
                    y: screen.isVisible ? 0 : 20
                    Behavior on y {
                        enabled: screen.transitions
                        SequentialAnimation { PauseAnimation { duration: 140 } NumberAnimation { duration: 500; easing.type: Easing.OutQuad } }
                    }
                }
                readonly property string state: screen.queued ? "queued"
                    : screen.scanning ? "scanning"
                    : (screen.manager && screen.manager.groupCount > 0) ? "results" : "completion"

                QueuedToolWaitingView {
                    anchors.centerIn: parent
                    visible: stateArea.state === "queued"
                    item: screen.toolItem
                    queue: screen.queue
                }
                EstimatedCircularProgressView {
                    objectName: "scanProgress"
                    anchors.centerIn: parent
                    visible: stateArea.state === "scanning"
                    message: screen.manager && screen.manager.scanProgress.length > 0 ? screen.manager.scanProgress : qsTr("duplicate_files_scanning")
                    color: screen.appGreen
                    estimatedDuration: 28
                    externalProgress: screen.manager ? screen.manager.scanProgressFraction : null
                    onAborted: screen.abortScan()
                }
                Column {
                    anchors.centerIn: parent
                    visible: stateArea.state === "completion"
                    spacing: 16
                    SymbolIcon { anchors.horizontalCenter: parent.horizontalCenter; symbol: "sparkles"; size: 48; color: "#34c759" }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: qsTr("duplicate_files_clean_complete"); color: Theme.primary
                        font.pixelSize: Theme.title2Size; font.weight: Font.Bold
                    }
                    ModernButton {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: qsTr("duplicate_files_rescan")
                        color: screen.appGreen
                        onClicked: screen.startQueued()
                    }
                }

                Item {
                    anchors.fill: parent
                    visible: stateArea.state === "results"
                    ListView {
                        id: list
                        anchors.fill: parent
                        anchors.leftMargin: 30
                        anchors.rightMargin: 30
                        anchors.bottomMargin: summary.height
                        topMargin: 8
                        bottomMargin: 8
                        clip: true
                        spacing: AppSettings.compactList.value ? 8 : 16
                        model: screen.manager ? screen.manager.groupsModel : null
                        cacheBuffer: 600
                        Basic.ScrollBar.vertical: Basic.ScrollBar { policy: Basic.ScrollBar.AlwaysOn }
                        // The cards fade out at the top and bottom edges of what is shown.
                        layer.enabled: true
                        layer.effect: EdgeFadeMask { fadeTop: true; fadeBottom: true }
                        delegate: GroupCard { width: ListView.view.width - 12 }
                    }
                    ToolSelectionBar {
                        id: summary
                        objectName: "selectionFooter"
                        height: Math.max(selectedColumn.implicitHeight, actions.implicitHeight) + 32
                        accent: screen.appGreen
                        readonly property bool hasSelection: screen.manager !== null && screen.manager.selectedBytes > 0
                        readonly property bool busy: screen.manager !== null && screen.manager.isCleaning
                        Column {
                            id: selectedColumn
                            anchors.left: parent.left
                            anchors.leftMargin: 16
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 4
                            Text { text: qsTr("selected_label"); color: Theme.secondary; font.pixelSize: 12; font.weight: Font.DemiBold }
                            Text {
                                objectName: "selectedSize"
                                text: screen.manager ? screen.manager.selectedBytesText : ""
                                color: Theme.primary; font.pixelSize: Theme.title2Size; font.weight: Font.Bold
                            }
                        }
                        Row {
                            id: actions
                            anchors.right: parent.right
                            anchors.rightMargin: 16
                            anchors.verticalCenter: parent.verticalCenter
                            // The secondary buttons keep 8 and 12 points after them besides the row's 12.
                            spacing: 0
                            PremiumSecondaryActionButton {
                                anchors.verticalCenter: parent.verticalCenter
                                text: qsTr("duplicate_files_smart_selection"); symbol: "sparkles"
                                enabled: !summary.busy
                                onClicked: screen.manager.selectAllButFirst()
                            }
                            Item { width: 8 + 12; height: 1 }
                            PremiumSecondaryActionButton {
                                anchors.verticalCenter: parent.verticalCenter
                                text: qsTr("deselect_all"); symbol: "xmark.circle"
                                enabled: summary.hasSelection && !summary.busy
                                onClicked: screen.manager.deselectAll()
                            }
                            Item { width: 12 + 12; height: 1 }
                            ToolPrimaryActionButton {
                                id: removeButton
                                objectName: "removeButton"
                                anchors.verticalCenter: parent.verticalCenter
                                tint: screen.red
                                active: summary.hasSelection
                                busy: summary.busy
                                grows: screen.transitions
                                enabled: summary.hasSelection && !summary.busy
                                text: summary.busy ? qsTr("removing_short") : qsTr("remove_selected")
                                onClicked: screen.manager.authorizeAndClean()
                            }
                        }
                    }
                }
            }
        }
    }

    // The settings popover, under the settings button (also over the intro).
    Rectangle {
        id: settingsPanel
        visible: screen.showingSettings
        anchors.right: parent.right
        anchors.rightMargin: 30
        y: 82
        z: 50
        width: 390
        height: settingsColumn.height + 36
        radius: 14
        color: screen.premium ? Qt.rgba(20 / 255, 30 / 255, 25 / 255, 1) : Theme.windowBackground
        border.color: Look.alpha(screen.appGreen, 0.25)
        MouseArea { anchors.fill: parent } // clicks stay in the panel
        Column {
            id: settingsColumn
            x: 18; y: 18
            width: parent.width - 36
            spacing: 14
            Row {
                spacing: 12
                Rectangle {
                    width: 42; height: 42; radius: 10
                    color: screen.premium ? Qt.rgba(32 / 255, 54 / 255, 41 / 255, 1) : Look.alpha(Theme.secondary, 0.12)
                    SymbolIcon { anchors.centerIn: parent; symbol: "square.on.square"; size: 22; weight: Font.Bold; color: screen.appGreen }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Text { text: qsTr("duplicate_files_title"); color: Theme.primary; font.pixelSize: Theme.title3Size; font.weight: Font.Bold }
                    Text { text: qsTr("settings"); color: Theme.secondary; font.pixelSize: Theme.captionSize }
                }
            }
            SettingsRow {
                z: dropdowns.openDropdown === "comparisonMethod" ? 1000 : 3
                rowSymbol: "scale.3d"; title: qsTr("duplicate_files_comparison_method")
                // What the chosen method compares: the fast one names and sizes only.
                detail: qsTr("duplicate_files_comparison_method_desc")
                    + (screen.manager ? "\n" + qsTr(screen.manager.methodDescriptionKey(AppSettings.duplicateComparisonMethod.value)) : "")
                control: PremiumPicker {
                    pickerId: "comparisonMethod"; host: dropdowns; width: Math.max(125, fittingWidth); isOpaque: true; verticalPadding: 4
                    options: ["fast", "precise"]
                    labelFor: (o) => o === "fast" ? qsTr("duplicate_files_fast") : o === "precise" ? qsTr("duplicate_files_precise") : String(o)
                    selection: AppSettings.duplicateComparisonMethod.value
                    onPicked: (o) => AppSettings.duplicateComparisonMethod.value = o
                }
            }
            SettingsRow {
                z: dropdowns.openDropdown === "autoKeep" ? 1000 : 2
                rowSymbol: "clock.badge.checkmark"; title: qsTr("duplicate_files_auto_keep"); detail: qsTr("duplicate_files_auto_keep_desc")
                control: PremiumPicker {
                    pickerId: "autoKeep"; host: dropdowns; width: Math.max(125, fittingWidth); isOpaque: true; verticalPadding: 4
                    options: ["off", "oldest", "newest"]
                    labelFor: (o) => o === "off" ? qsTr("duplicate_files_off") : o === "oldest" ? qsTr("duplicate_files_oldest")
                                    : o === "newest" ? qsTr("duplicate_files_newest") : String(o)
                    selection: AppSettings.duplicateAutoKeep.value
                    onPicked: (o) => AppSettings.duplicateAutoKeep.value = o
                }
            }
            SettingsRow {
                z: 1
                rowSymbol: "doc.text.magnifyingglass"; title: qsTr("duplicate_files_ignore_extensions"); detail: qsTr("duplicate_files_ignore_extensions_desc")
                control: Rectangle {
                    width: 125; height: 32; radius: 8
                    color: screen.premium ? Qt.rgba(32 / 255, 54 / 255, 41 / 255, 1) : Theme.controlBackground
                    Basic.TextField {
                        anchors.fill: parent; anchors.leftMargin: 10; anchors.rightMargin: 10
                        placeholderText: "ex: jpg, png"
                        placeholderTextColor: Theme.secondary
                        color: Theme.primary
                        background: null
                        text: AppSettings.duplicateIgnoreExtensions.value
                        onTextEdited: AppSettings.duplicateIgnoreExtensions.value = text
                    }
                }
            }
            SettingsRow {
                rowSymbol: "doc.text.magnifyingglass"; title: qsTr("tool_final_report"); detail: qsTr("tool_final_report_desc")
                control: ToggleSwitch { checked: AppSettings.duplicateFinalReport.value; onToggled: AppSettings.duplicateFinalReport.value = checked }
            }
        }
    }
    // A click outside the open panel closes it, and so does Escape (an open list in it first).
    MouseArea {
        anchors.fill: parent
        z: 40
        visible: screen.showingSettings
        onClicked: { dropdowns.close(); screen.showingSettings = false }
    }
    Shortcut {
        sequence: "Escape"
        enabled: screen.showingSettings && (dropdowns.openDropdown === null || dropdowns.openDropdown === undefined)
        onActivated: Look.withTransitionPreference(() => screen.showingSettings = false)
    }

    // The community sheet: a suggestion, or an issue report about one copy.
    CommunitySheet {
        id: suggestion
        anchors.fill: parent
        tool: "duplicate_files"
    }

    component SettingsRow: Rectangle {
        id: sr
        property string rowSymbol
        property string title
        property string detail
        property Component control: null
        width: parent ? parent.width : 354
        height: Math.max(60, srTexts.height + 28)
        radius: 10
        color: screen.premium ? Qt.rgba(26 / 255, 42 / 255, 33 / 255, 1) : Theme.controlBackground
        SymbolIcon { id: srSym; x: 14; width: 34; anchors.verticalCenter: parent.verticalCenter; symbol: sr.rowSymbol; size: 18; weight: Font.DemiBold; color: screen.appGreen }
        Column {
            id: srTexts
            anchors.left: srSym.right; anchors.leftMargin: 14
            anchors.right: srCtl.left; anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3
            Text { width: parent.width; text: sr.title; color: Theme.primary; font.pixelSize: Theme.headlineSize; font.weight: Font.Bold; wrapMode: Text.WordWrap }
            Text { width: parent.width; text: sr.detail; color: Theme.secondary; font.pixelSize: Theme.captionSize; wrapMode: Text.WordWrap }
        }
        Loader { id: srCtl; anchors.right: parent.right; anchors.rightMargin: 14; anchors.verticalCenter: parent.verticalCenter; sourceComponent: sr.control }
    }

    component GroupCard: Rectangle {
        id: card
        required property string groupId
        required property string title
        required property string wastedText
        required property string symbol
        required property int itemCount
        required property bool allSelected
        required property bool partiallySelected
        required property bool expanded
        required property var items
        height: cardColumn.height
        // Opening and closing the card springs to its new height.
        Behavior on height { enabled: Look.animate; Spring { response: 0.35; dampingFraction: 0.8 } }
        radius: 12
        clip: true
        color: screen.premium ? Qt.rgba(20 / 255, 30 / 255, 25 / 255, 0.88) : Theme.controlBackground
        border.width: 1
        border.color: cardHover.hovered && screen.transitions ? Qt.rgba(0.15, 0.75, 0.3, 0.5) : Look.alpha(Theme.secondary, 0.1)
        Behavior on border.color { enabled: Look.animate; ColorAnimation { duration: 120; easing.type: Easing.InOutQuad } }
        layer.enabled: screen.premium
        layer.effect: Shadow { shadowColor: Qt.rgba(0, 0, 0, 0.05); shadowRadius: 4; offsetY: 2 }
        HoverHandler { id: cardHover }
        Column {
            id: cardColumn
            width: parent.width
            Rectangle {
                width: parent.width
                height: 64
                color: screen.premium ? "transparent" : Theme.windowBackground
                PressArea { anchors.fill: parent; onClicked: screen.manager.toggleExpanded(card.groupId) }
                SymbolIcon {
                    id: groupCheck
                    objectName: "groupSelectionToggle"
                    x: 16; anchors.verticalCenter: parent.verticalCenter
                    symbol: card.allSelected ? "checkmark.circle.fill" : card.partiallySelected ? "minus.circle.fill" : "circle"
                    size: 20
                    color: card.allSelected || card.partiallySelected ? screen.red : Look.alpha(Theme.secondary, 0.5)
                    PressArea { anchors.fill: parent; anchors.margins: -6; onClicked: screen.manager.toggleGroupSelection(card.groupId) }
                }
                SymbolIcon {
                    id: typeSymbol
                    anchors.left: groupCheck.right; anchors.leftMargin: 12; anchors.verticalCenter: parent.verticalCenter
                    width: 32
                    visible: card.itemCount > 0
                    symbol: card.symbol; size: 24; color: screen.appGreen
                }
                Column {
                    anchors.left: typeSymbol.right; anchors.leftMargin: 10
                    anchors.right: chevron.left; anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    Text {
                        width: parent.width; text: card.title; elide: Text.ElideMiddle; color: Theme.primary
                        font.family: Theme.roundedFontFamily; font.pixelSize: Theme.headlineSize; font.weight: Font.DemiBold
                    }
                    Text { text: card.wastedText; color: Theme.secondary; font.pixelSize: Theme.captionSize }
                }
                Rectangle {
                    id: chevron
                    anchors.right: parent.right; anchors.rightMargin: 16; anchors.verticalCenter: parent.verticalCenter
                    width: 30; height: 30; radius: 15
                    color: Look.alpha(Theme.secondary, 0.1)
                    SymbolIcon { anchors.centerIn: parent; symbol: card.expanded ? "chevron.up" : "chevron.down"; size: 13; color: Theme.secondary }
                    PressArea { keyboardReachable: false; anchors.fill: parent; onClicked: screen.manager.toggleExpanded(card.groupId) }
                    Basic.ToolTip.visible: chevronHover.hovered
                    Basic.ToolTip.text: card.expanded ? qsTr("collapse_category") : qsTr("expand_category")
                    HoverHandler { id: chevronHover }
                }
            }
            Rectangle { visible: card.expanded; width: parent.width; height: 1; color: Look.alpha(Theme.secondary, 0.15) }
            Column {
                visible: card.expanded
                width: parent.width
                Repeater {
                    model: card.expanded ? card.items : []
                    delegate: Rectangle {
                        id: row
                        required property var modelData
                        required property int index
                        width: cardColumn.width
                        height: (AppSettings.compactList.value ? 16 : 24) + rowTexts.height
                        color: modelData.selected ? Look.alpha(screen.red, 0.05)
                               : screen.premium ? Qt.rgba(20 / 255, 30 / 255, 25 / 255, 0.98) : Look.alpha(Theme.windowBackground, 0.5)
                        PressArea { anchors.fill: parent; onClicked: screen.manager.toggleItemSelection(row.modelData.itemId) }
                        SymbolIcon {
                            id: itemCheck
                            x: 16; anchors.verticalCenter: parent.verticalCenter
                            symbol: row.modelData.selected ? "checkmark.circle.fill" : "circle"
                            size: 16
                            color: row.modelData.selected ? screen.red : Look.alpha(Theme.secondary, 0.3)
                        }
                        Column {
                            id: rowTexts
                            anchors.left: itemCheck.right; anchors.leftMargin: 12
                            anchors.right: rowButtons.left; anchors.rightMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: AppSettings.compactList.value ? 2 : 4
                            Text {
                                width: parent.width
                                text: AppSettings.compactList.value ? row.modelData.path : row.modelData.name
                                elide: Text.ElideMiddle; color: Theme.primary; font.pixelSize: AppSettings.compactList.value ? 13 : 15
                            }
                            Row {
                                spacing: 8
                                Text { text: row.modelData.dateText; color: Theme.secondary; font.pixelSize: 11 }
                                Text { text: row.modelData.sizeText; color: Theme.secondary; font.pixelSize: 11 }
                                Text {
                                    visible: !AppSettings.compactList.value
                                    width: rowTexts.width - 220
                                    text: row.modelData.folder; elide: Text.ElideLeft; color: Theme.secondary; font.pixelSize: 11
                                }
                            }
                        }
                        Row {
                            id: rowButtons
                            anchors.right: parent.right; anchors.rightMargin: 16; anchors.verticalCenter: parent.verticalCenter
                            spacing: 2
                            CardFinderMagnifierButton { clickAction: function () { screen.manager.revealInFileManager(row.modelData.path) } }
                            ItemWarningReportButton { clickAction: function () { suggestion.openReport(row.modelData.name, row.modelData.path) } }
                        }
                        Rectangle {
                            visible: row.index < card.itemCount - 1
                            anchors.bottom: parent.bottom; x: 44; width: parent.width - 44; height: 1
                            color: Look.alpha(Theme.secondary, 0.1)
                        }
                    }
                }
            }
        }
    }
}
