import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Controls.impl as ControlsImpl
import Sorvana.Ui
import Sorvana.Net
import Sorvana.Core
import Sorvana.Tools.Services

// The screen behind the login-items and scheduled-tasks tools over the one
// BackgroundServicesManager; `screenType` ("loginItem" or "scheduledTask") decides what differs.
Item {
    id: view
    property QtObject manager: null
    // The main window's state (its scan queue), given by the detail pane when the screen is made.
    property QtObject windowState: null
    property string screenType: "loginItem"
    readonly property bool loginScreen: screenType === "loginItem"
    readonly property string titleText: loginScreen ? qsTr("login_items_title") : qsTr("scheduled_tasks_title")
    readonly property string subtitleText: loginScreen ? qsTr("login_items_header_subtitle") : qsTr("scheduled_tasks_header_subtitle")
    readonly property string symbol: loginScreen ? "paperplane" : "clock.arrow.circlepath"
    readonly property string introSessionKey: loginScreen ? "loginitems" : "scheduledtasks"
    readonly property bool premium: Look.premium
    readonly property color appGreen: Theme.appGreen
    readonly property color completeColor: Qt.rgba(0.85, 0.4, 0, 1)

    property bool forceIntro: false
    // The tool's entrance has been set off: its header and list fade in and rise into place.
    property bool isVisible: false
    readonly property var sortModes: ["active", "alphabetical", "cpu", "ram"]
    // The stored sort order; a text that names no order reads as the first.
    readonly property string sortMode: sortModes.indexOf(AppSettings.backgroundSortMode.value) >= 0 ? AppSettings.backgroundSortMode.value : "active"
    // The card under the pointer: the row (or header) it is over, and that row's group.
    property string hoveredRowKey: ""
    property string hoveredGroup: ""
    // Between two groups' cards: apart on the premium look's panel, touching in the others.
    readonly property real cardSpacing: view.premium ? (AppSettings.compactList.value === false ? 12 : 9) : 0
    property bool introDone: ToolIntroRules.hasSessionKey(introSessionKey)
    property bool showingSettings: false
    property string analysisModeRaw: "safe"
    property string searchText: ""
    // The community sheets: the header's suggestion, or the report about one listed service (a
    // map of the sheet's values; the sheet is open while it is set).
    property bool showingCommunitySuggestion: false
    property var activeReportTarget: null
    // The row whose stopped-item hint is open. Kept here, by service, because a stop re-sorts the
    // list and the rows are made anew.
    property string hintRowId: ""

    Connections {
        target: view.manager
        function onStopFinished(id) { view.hintRowId = id }
    }
    readonly property bool isCompleteAnalysis: analysisModeRaw === "complete"
    readonly property bool loading: manager !== null && manager.isLoading
    ToolIntroFace {
        id: introRule
        forced: view.forceIntro; skipped: view.skipIntroSetting.value === true; startedThisLaunch: view.introDone
        hasScanned: view.manager !== null && view.manager.hasScanned; scanning: view.loading
    }
    readonly property bool showIntro: introRule.showsIntro

    readonly property BoolSetting skipIntroSetting: view.loginScreen ? AppSettings.skipIntro_loginitems : AppSettings.skipIntro_scheduledtasks

    ServicesScreenState {
        id: rows
        objectName: "servicesRows"
        manager: view.manager
        screenType: view.screenType
        searchText: view.searchText
    }

    function runScan() {
        if (manager)
            manager.scanServices(AppSettings.backgroundStartCompleteMode.value === true || isCompleteAnalysis)
    }
    function selectAnalysisMode(mode) {
        analysisModeRaw = mode
        AppSettings.backgroundStartCompleteMode.value = mode === "complete"
        if (manager)
            manager.scanServices(mode === "complete")
    }
    function reportIssue(rowId) {
        const target = rows.reportTargetFor(rowId)
        if (target.tool !== undefined)
            activeReportTarget = target
    }
    function openSuggestion() {
        Look.withTransitionPreference(() => view.showingCommunitySuggestion = true)
    }
    function closeCommunitySheet() {
        showingCommunitySuggestion = false
        activeReportTarget = null
    }
    function contentAppeared() {
        if (manager && introRule.startsScanOnArrival)
            runScan()
        analysisModeRaw = AppSettings.backgroundStartCompleteMode.value === true ? "complete" : "safe"
        if (manager && manager.serviceCount === 0)
            runScan()
        else if (manager && AppSettings.backgroundStartCompleteMode.value === true && !manager.lastScanIncludedModernLoginItems)
            runScan()
    }

    ZirezuvDetailBackground { anchors.fill: parent; visible: view.premium }
    Rectangle { anchors.fill: parent; visible: !view.premium; color: Theme.windowBackground }

    // The intro or the tool, made anew at each switch; with transitions on the face that comes in
    // fades up and grows from 98 % with the screen's spring.
    ToolFaceLoader {
        id: face
        anchors.fill: parent
        showingIntro: view.showIntro
        springResponse: 1.0
        springDamping: 0.88
        intro: Component {
            ToolIntroView {
                objectName: "bgservices_intro_" + view.screenType
                title: view.titleText
                sessionKey: view.introSessionKey
                description: view.loginScreen ? qsTr("login_items_intro_short") : qsTr("scheduled_tasks_intro_short")
                icon: view.symbol
                color: view.appGreen
                skipIntroSetting: view.skipIntroSetting
                requiresConfirmation: view.forceIntro && view.manager !== null && view.manager.hasScanned
                headerAccessory: settingsButtonComponent
                onStarted: {
                    // The scan first: once it runs, the intro gives way whatever else changes, and
                    // the face that comes in finds it running instead of starting it from inside
                    // the switch.
                    view.runScan()
                    view.forceIntro = false
                    view.introDone = true
                }
            }
        }
        tool: contentComponent
    }

    // The suggestion and report sheets, over the whole screen.
    Item {
        objectName: "communitySheetHost"
        anchors.fill: parent
        z: 90
        visible: view.showingCommunitySuggestion || view.activeReportTarget !== null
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
                objectName: "communitySheet"
                Component.onCompleted: configureFromTarget(view.activeReportTarget !== null ? view.activeReportTarget : rows.suggestionTarget())
                onCloseRequested: view.closeCommunitySheet()
            }
        }
    }

    Component {
        id: contentComponent
        Item {
            objectName: "bgservices_tool_" + view.screenType
            Component.onCompleted: {
                view.contentAppeared()
                // On the next turn, so the entrance starts from the hidden state (and not at all
                // once the face is gone: a call of the face's own is dropped with it).
                Qt.callLater(reveal)
            }
            function reveal() { view.isVisible = true }
            Component.onDestruction: view.isVisible = false

            DropdownHost { id: dropdowns }

            ToolHeaderColumn {
                id: header
                shown: view.isVisible
                z: 20

                Item {
                    width: parent.width
                    height: Math.max(56, titleBlock.implicitHeight)
                    // The title and its subtitle take what the buttons leave: a longer subtitle
                    // (Russian's) wraps instead of running under them.
                    ToolHeaderTitle {
                        id: titleBlock
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: view.symbol
                        accent: view.appGreen
                        title: view.titleText
                        subtitle: view.subtitleText
                        subtitleObjectName: "headerSubtitle"
                        subtitleWidth: Math.max(0, header.width - 48 - 16 - (headerButtons.visible ? headerButtons.width + 16 : 0))
                        subtitleLines: 2
                        leadsToIntro: true
                        introTip: qsTr("background_show_intro_help")
                        onIntroRequested: view.forceIntro = true
                    }
                    Row {
                        id: headerButtons
                        objectName: "headerButtons"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        visible: !view.loading
                        ModeCard { mode: "safe"; title: qsTr("background_analysis_safe"); tip: qsTr("background_analysis_safe_help"); cardColor: view.appGreen }
                        ModeCard { mode: "complete"; title: qsTr("background_analysis_complete"); tip: qsTr("background_analysis_complete_help"); cardColor: view.completeColor }
                        Item { width: 4; height: 1 }
                        ToolHeaderButton { objectName: "suggestionButton"; symbol: "lightbulb.fill"; tip: qsTr("community_suggestion_title"); onClicked: view.openSuggestion() }
                        ToolHeaderButton { objectName: "refreshButton"; symbol: "arrow.triangle.2.circlepath"; tip: qsTr("background_refresh"); onClicked: view.runScan() }
                        Loader { sourceComponent: settingsButtonComponent }
                    }
                }

                Row {
                    visible: !view.loading
                    spacing: 10
                    height: 36
                    z: !!dropdowns.openDropdown ? 1000 : 10
                    // The sort order: the dropdown in the premium look, a menu in the others.
                    Item {
                        objectName: "sortControl"
                        anchors.verticalCenter: parent.verticalCenter
                        width: view.premium ? sortPicker.width : sortMenu.width
                        height: view.premium ? sortPicker.height : sortMenu.height
                        z: sortPicker.isOpen ? 1000 : 0
                        PremiumPicker {
                            id: sortPicker
                            visible: view.premium
                            pickerId: "background_sort"; host: dropdowns; width: Math.max(190, fittingWidth)
                            options: view.sortModes
                            labelFor: (o) => rows.sortModeTitle(o)
                            selection: view.sortMode
                            verticalPadding: 4
                            isOpaque: true
                            onPicked: (o) => AppSettings.backgroundSortMode.value = o
                        }
                        SortMenu { id: sortMenu; visible: !view.premium }
                        HoverHandler { id: sortHover }
                        Basic.ToolTip.visible: sortHover.hovered && !sortPicker.isOpen && !sortMenu.menuOpen
                        Basic.ToolTip.text: qsTr("background_sort_help")
                        Basic.ToolTip.delay: 500
                    }
                    Rectangle {
                        width: 260; height: 24; radius: 6
                        anchors.verticalCenter: parent.verticalCenter
                        color: view.premium ? Look.alpha(Theme.premiumGreenBase, 0.88) : Look.alpha(Theme.controlBackground, 0.5)
                        border.width: 1
                        border.color: Look.alpha(Theme.secondary, 0.1)
                        SymbolIcon { id: glass; x: 8; anchors.verticalCenter: parent.verticalCenter; symbol: "magnifyingglass"; size: 12; color: Theme.secondary }
                        Basic.TextField {
                            id: search
                            objectName: "searchField"
                            anchors.left: glass.right; anchors.leftMargin: 4
                            anchors.right: clear.left; anchors.rightMargin: 4
                            anchors.verticalCenter: parent.verticalCenter
                            padding: 0
                            background: null
                            color: Theme.primary
                            font.family: Theme.fontFamily
                            font.pixelSize: 13
                            placeholderText: qsTr("background_search_placeholder")
                            placeholderTextColor: Theme.secondary
                            text: view.searchText
                            onTextEdited: view.searchText = text
                        }
                        SymbolIcon {
                            id: clear
                            objectName: "searchClearButton"
                            anchors.right: parent.right; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter
                            visible: view.searchText.length > 0
                            width: visible ? 14 : 0
                            symbol: "xmark.circle.fill"; size: 12; color: Theme.secondary
                            PressArea { anchors.fill: parent; onClicked: view.searchText = "" }
                        }
                    }
                }

                // A tool the scan asked did not answer in time: what it would have told is missing.
                Row {
                    objectName: "unansweredToolsLine"
                    readonly property var tools: view.manager !== null ? view.manager.unansweredTools : []
                    visible: !view.loading && tools.length > 0
                    width: parent.width
                    spacing: 6
                    SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "exclamationmark.triangle.fill"; size: 13; color: view.completeColor }
                    Text {
                        objectName: "unansweredToolsText"
                        width: parent.width - 19
                        text: parent.visible ? Strings.format(qsTr("background_tools_no_answer_format"), [parent.tools.join(", ")]) : ""
                        color: Theme.secondary
                        font.pixelSize: 12
                        wrapMode: Text.WordWrap
                    }
                }

                // No service manager of the session answered: the user's own units are listed as
                // their files say and their switches cannot work (said while this screen lists one).
                Row {
                    objectName: "userManagerLine"
                    visible: !view.loading && view.manager !== null && view.manager.userManagerUnreachable && rows.listsUncheckedUserUnits
                    width: parent.width
                    spacing: 6
                    SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "exclamationmark.triangle.fill"; size: 13; color: view.completeColor }
                    Text {
                        objectName: "userManagerText"
                        width: parent.width - 19
                        text: qsTr("background_user_manager_unchecked")
                        color: Theme.secondary
                        font.pixelSize: 12
                        wrapMode: Text.WordWrap
                    }
                }
                // The same of the system's manager and the system's units.
                Row {
                    objectName: "systemManagerLine"
                    visible: !view.loading && view.manager !== null && view.manager.systemManagerUnreachable && rows.listsUncheckedSystemUnits
                    width: parent.width
                    spacing: 6
                    SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "exclamationmark.triangle.fill"; size: 13; color: view.completeColor }
                    Text {
                        objectName: "systemManagerText"
                        width: parent.width - 19
                        text: qsTr("background_system_manager_unchecked")
                        color: Theme.secondary
                        font.pixelSize: 12
                        wrapMode: Text.WordWrap
                    }
                }

                // Why the last switch of a row of this screen did not happen.
                Row {
                    objectName: "switchNoticeLine"
                    readonly property string notice: rows.switchNotice
                    visible: !view.loading && notice.length > 0
                    width: parent.width
                    spacing: 6
                    SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "exclamationmark.circle.fill"; size: 13; color: view.completeColor }
                    Text {
                        objectName: "switchNoticeText"
                        width: parent.width - 19
                        text: parent.notice
                        color: Theme.primary
                        font.pixelSize: 12
                        wrapMode: Text.WordWrap
                    }
                }

                ToolHeaderDivider { width: parent.width; accent: view.appGreen }
            }

            Item {
                id: body
                anchors.top: header.bottom
                anchors.topMargin: 16
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                readonly property string state: view.loading ? "scanning" : rows.filteredCount === 0 ? "empty" : "list"
                // Comes in after the header: it fades in and rises by 20 points.
                opacity: view.isVisible ? 1 : 0
                Behavior on opacity { enabled: Look.animate; SequentialAnimation { PauseAnimation { duration: 140 } NumberAnimation { duration: 500; easing.type: Easing.OutQuad } } }
                transform: Translate {
                    y: view.isVisible ? 0 : 20
                    Behavior on y { enabled: Look.animate; SequentialAnimation { PauseAnimation { duration: 140 } NumberAnimation { duration: 500; easing.type: Easing.OutQuad } } }
                }

                EstimatedCircularProgressView {
                    anchors.centerIn: parent
                    visible: body.state === "scanning"
                    message: qsTr("background_scanning")
                    color: view.appGreen
                    estimatedDuration: 10
                    onAborted: view.manager.abortScan()
                }
                Text {
                    objectName: "emptyText"
                    anchors.fill: parent
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.WordWrap
                    visible: body.state === "empty"
                    text: qsTr("background_no_services")
                    color: Theme.primary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.title2Size
                    font.weight: Font.DemiBold
                }

                // The groups' cards on one panel, which is as tall as they are up to the room there
                // is, and inside which they scroll.
                Item {
                    id: listArea
                    visible: body.state === "list"
                    x: 30
                    width: parent.width - 60
                    height: parent.height - 24
                    Item {
                        id: panel
                        width: parent.width
                        height: Math.min(parent.height, list.contentHeight + list.topMargin + list.bottomMargin)
                        Item {
                            anchors.fill: parent
                            visible: view.premium
                            layer.enabled: view.premium
                            layer.effect: Shadow { shadowColor: Qt.rgba(0, 0, 0, 0.05); shadowRadius: 8; offsetY: 4 }
                            PremiumLevel3Background { anchors.fill: parent; cornerRadius: 12 }
                        }
                        Rectangle { anchors.fill: parent; visible: !view.premium; radius: 12; color: Theme.controlBackground }
                        Rectangle { anchors.fill: parent; radius: 12; color: "transparent"; border.width: 1; border.color: Look.alpha(Theme.secondary, 0.12) }
                    }

                    ListView {
                        id: list
                        objectName: "serviceList"
                        anchors.fill: parent
                        // Every group opens when the list comes on screen.
                        onVisibleChanged: if (visible) rows.expandAllGroups()
                        Component.onCompleted: if (visible) rows.expandAllGroups()
                        topMargin: 6
                        bottomMargin: 6
                        clip: true
                        spacing: 0
                        boundsBehavior: Flickable.StopAtBounds
                        model: rows
                        layer.enabled: contentHeight + topMargin + bottomMargin > height
                        layer.effect: EdgeFadeMask { fadeTop: true; fadeBottom: true }
                        Basic.ScrollBar.vertical: Basic.ScrollBar { policy: Basic.ScrollBar.AsNeeded }
                        // A group's rows come down from under its header and fade in as it opens, and
                        // fade out under the groups below as they move up when it closes.
                        add: Transition {
                            enabled: Look.animate
                            ParallelAnimation {
                                NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 455; easing.type: Easing.OutCubic }
                                Spring { property: "y"; from: ViewTransition.destination.y - 24; response: 0.35; dampingFraction: 0.88 }
                            }
                        }
                        remove: Transition {
                            enabled: Look.animate
                            NumberAnimation { property: "opacity"; to: 0; duration: 250; easing.type: Easing.OutCubic }
                        }
                        displaced: Transition {
                            enabled: Look.animate
                            Spring { property: "y"; response: 0.35; dampingFraction: 0.88 }
                        }
                        delegate: Loader {
                            required property int index
                            required property bool isGroup
                            required property string groupTitle
                            required property string groupIcon
                            required property string groupSummary
                            required property bool expanded
                            required property bool lastInGroup
                            required property string rowId
                            required property string name
                            required property string typeLabel
                            required property bool systemWide
                            required property string owner
                            required property string label
                            required property string schedule
                            required property bool keepAlive
                            required property bool orphaned
                            required property int impactLevel
                            required property string impactText
                            required property string startupText
                            required property bool startupAtBoot
                            required property string serviceDescription
                            required property string statusLabel
                            required property bool loaded
                            required property bool statusAccented
                            required property bool switchEnabled
                            required property string toggleHelp
                            required property bool canToggle
                            required property string path
                            required property string iconKind
                            required property string iconValue
                            required property string iconUrl
                            width: ListView.view.width
                            sourceComponent: isGroup ? groupHeader : serviceRow
                        }
                    }
                }
            }
        }
    }

    // The gear of the header and of the intro card; each carries the settings popover, which
    // opens below it with its arrow pointing at it.
    Component {
        id: settingsButtonComponent
        ToolHeaderButton {
            id: gear
            objectName: "settingsButton"
            symbol: "gearshape.fill"
            tip: qsTr("background_settings_help")
            onClicked: Look.withTransitionPreference(() => view.showingSettings = !view.showingSettings)

            TransitionAwarePopup {
                id: popover
                readonly property real arrowSize: 14
                // Right-aligned with the gear, just under it; the window's edges push it inwards.
                x: gear.width - width
                y: gear.height + arrowSize / 2 + 4
                width: 390
                margins: 8
                padding: view.premium ? 18 : 14
                focus: true // for Escape
                // A press on the gear itself toggles the popover rather than closing and reopening it.
                closePolicy: Basic.Popup.CloseOnEscape | Basic.Popup.CloseOnPressOutsideParent
                onClosed: view.showingSettings = false
                function openIfWanted() { if (view.showingSettings && gear.visible && !popover.opened) popover.open() }
                // A screen made with its settings open: once the gear stands in a window (a call of
                // the popover's own, dropped if the screen is gone by then).
                Component.onCompleted: Qt.callLater(openIfWanted)
                // Or once the gear shows again (the header hides it while a scan runs).
                Connections { target: gear; function onVisibleChanged() { popover.openIfWanted() } }
                Connections {
                    target: view
                    function onShowingSettingsChanged() {
                        // The intro's gear and the header's share the flag; only the one on screen opens.
                        if (view.showingSettings && gear.visible)
                            popover.open()
                        else
                            popover.close()
                    }
                }
                background: Item {
                    objectName: "settingsPopover"
                    Rectangle {
                        // The arrow, on the edge that faces the gear, at the gear's centre.
                        x: popover.width - gear.width / 2 - width / 2
                        y: -height / 2 + 1
                        width: popover.arrowSize
                        height: popover.arrowSize
                        rotation: 45
                        color: body.color
                        border.color: body.border.color
                    }
                    Rectangle {
                        id: body
                        anchors.fill: parent
                        radius: 14
                        color: view.premium ? Theme.premiumGreenBase : Theme.windowBackground
                        border.color: Qt.rgba(1, 1, 1, 0.1)
                    }
                    Rectangle {
                        // Covers the arrow's inner half, so it reads as part of the panel.
                        x: popover.width - gear.width / 2 - popover.arrowSize
                        y: 1
                        width: popover.arrowSize * 2
                        height: popover.arrowSize / 2 + 1
                        color: body.color
                    }
                }
                contentItem: Column {
                    id: sheet
                    spacing: 14
                    Row {
                        spacing: 10
                        Rectangle {
                            width: 34; height: 34; radius: 17
                            color: view.premium ? Qt.rgba(26 / 255, 42 / 255, 33 / 255, 1) : view.appGreen
                            border.color: Qt.rgba(view.appGreen.r, view.appGreen.g, view.appGreen.b, 0.22)
                            SymbolIcon { anchors.centerIn: parent; symbol: view.symbol; size: 16; weight: Font.DemiBold; color: view.premium ? view.appGreen : "white" }
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 2
                            Text {
                                text: view.loginScreen ? qsTr("background_settings_login_title") : qsTr("background_settings_scheduled_title")
                                color: Theme.primary; font.pixelSize: 14; font.weight: Font.DemiBold
                            }
                            Text { width: sheet.width - 44; text: qsTr("background_settings_subtitle"); color: Theme.secondary; font.pixelSize: 11; wrapMode: Text.WordWrap }
                        }
                    }
                    Flickable {
                        width: parent.width
                        height: Math.min(settingsColumn.implicitHeight, 460)
                        contentHeight: settingsColumn.implicitHeight
                        clip: true
                        boundsBehavior: Flickable.StopAtBounds
                        Basic.ScrollBar.vertical: Basic.ScrollBar { policy: Basic.ScrollBar.AsNeeded }
                        Column {
                            id: settingsColumn
                            width: parent.width
                            spacing: 8
                            topPadding: 2
                            bottomPadding: 2
                            SettingsToggle {
                                symbol: "lock.open.fill"; title: qsTr("background_start_complete_mode"); detail: qsTr("background_start_complete_mode_desc")
                                checked: AppSettings.backgroundStartCompleteMode.value === true
                                onToggledTo: (on) => {
                                    AppSettings.backgroundStartCompleteMode.value = on
                                    view.analysisModeRaw = on ? "complete" : "safe"
                                    view.runScan()
                                }
                            }
                            SettingsToggle {
                                visible: view.loginScreen
                                enabled: AppSettings.keepInBackground.value === true
                                opacity: enabled ? 1 : 0.6
                                symbol: "bell.badge.fill"; title: qsTr("settings_startup_monitor"); detail: qsTr("settings_startup_monitor_desc")
                                checked: AppSettings.startupMonitorEnabled.value === true
                                onToggledTo: (on) => { AppSettings.startupMonitorEnabled.value = on; rows.refreshMonitors() }
                            }
                            SettingToggleKey { setting: AppSettings.backgroundShowActiveOnly; symbol: "checkmark.circle.fill"; title: qsTr("background_show_active_only"); detail: qsTr("background_show_active_only_desc") }
                            SettingToggleKey { setting: AppSettings.backgroundShowOrphans; symbol: "exclamationmark.triangle.fill"; title: qsTr("background_show_orphans"); detail: qsTr("background_show_orphans_desc") }
                            SettingToggleKey { setting: AppSettings.backgroundShowKeepAlive; symbol: "arrow.triangle.2.circlepath"; title: qsTr("background_show_keepalive"); detail: qsTr("background_show_keepalive_desc") }
                            SettingToggleKey { setting: AppSettings.backgroundShowSystemItems; symbol: "lock.fill"; title: qsTr("background_show_system_items"); detail: qsTr("background_show_system_items_desc") }
                            SettingToggleKey { setting: AppSettings.backgroundShowAppleServices; symbol: "apple.logo"; title: qsTr("background_show_apple_services"); detail: qsTr("background_show_apple_services_desc") }
                            SettingToggleKey { setting: AppSettings.backgroundGroupByVendor; symbol: "square.grid.2x2.fill"; title: qsTr("background_group_by_vendor"); detail: qsTr("background_group_by_vendor_desc") }
                            SettingToggleKey { setting: AppSettings.backgroundSafeMode; symbol: "checkmark.shield.fill"; title: qsTr("background_safe_mode"); detail: qsTr("background_safe_mode_desc") }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: groupHeader
        CardSegment {
            objectName: "group:" + groupTitle
            group: groupTitle
            rowKey: rowId
            gap: index > 0 ? view.cardSpacing : 0
            roundTop: true
            roundBottom: !expanded
            height: gap + 60
            // A tap anywhere on the header opens or closes the group, as its chevron does.
            PressArea { anchors.fill: parent; onClicked: rows.setGroupExpanded(groupTitle, !expanded) }
            SymbolIcon { id: gIcon; x: 16; anchors.verticalCenter: parent.verticalCenter; width: 32; symbol: groupIcon; size: 24; color: view.appGreen }
            Column {
                anchors.left: gIcon.right; anchors.leftMargin: 12
                anchors.right: chevron.left; anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    width: parent.width; text: groupTitle; elide: Text.ElideMiddle; maximumLineCount: 1
                    color: Theme.primary; font.family: Theme.roundedFontFamily; font.pixelSize: 15; font.weight: Font.DemiBold
                }
                Text { text: groupSummary; color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: 12 }
            }
            Basic.AbstractButton {
                id: chevron
                objectName: "groupChevron"
                anchors.right: parent.right; anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                width: 26; height: 26
                hoverEnabled: true
                padding: 0
                background: Rectangle { radius: 13; color: Look.alpha(Theme.secondary, chevron.hovered ? 0.22 : 0.12) }
                contentItem: SymbolIcon { symbol: expanded ? "chevron.up" : "chevron.down"; size: 12; weight: Font.DemiBold; color: Theme.secondary }
                onClicked: rows.setGroupExpanded(groupTitle, !expanded)
            }
        }
    }

    Component {
        id: serviceRow
        CardSegment {
            id: row
            objectName: "row:" + name
            group: groupTitle
            rowKey: rowId
            roundBottom: lastInGroup
            height: info.implicitHeight + 20
            readonly property bool showHint: view.hintRowId === rowId
            // The list places and moves the row through its delegate.
            Connections { target: row.parent; function onYChanged() { Qt.callLater(hint.placeArrow) } }
            // The owner's icon from the icon theme or its image file, else the gear.
            Item {
                id: sIcon
                x: 16; width: 32; height: 32
                anchors.verticalCenter: parent.verticalCenter
                ControlsImpl.IconImage {
                    anchors.fill: parent
                    visible: iconKind === "theme"
                    name: iconKind === "theme" ? iconValue : ""
                    sourceSize: Qt.size(64, 64)
                    fillMode: Image.PreserveAspectFit
                }
                Image {
                    anchors.fill: parent
                    visible: iconKind === "file"
                    source: iconUrl
                    sourceSize: Qt.size(64, 64)
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                }
                SymbolIcon { anchors.centerIn: parent; visible: iconKind === "symbol"; symbol: iconValue.length > 0 ? iconValue : "gearshape.fill"; size: 26; color: Theme.secondary }
            }
            Column {
                id: info
                anchors.left: sIcon.right; anchors.leftMargin: 16
                anchors.right: actions.left; anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                Text { width: parent.width; text: name; elide: Text.ElideRight; color: Theme.primary; font.pixelSize: AppSettings.compactList.value === false ? 15 : 13; font.weight: Font.Medium }
                Flow {
                    width: parent.width
                    spacing: 12
                    Tag { symbol: systemWide ? "lock.fill" : "person.fill"; text: typeLabel }
                    Tag { symbol: "app.badge"; text: owner }
                    Tag { symbol: "terminal"; text: label; maxWidth: 220 }
                    Tag { symbol: "calendar"; text: schedule; visible: schedule.length > 0 }
                    Tag { symbol: "arrow.triangle.2.circlepath"; text: qsTr("background_service_keepalive"); visible: keepAlive; tint: Qt.rgba(0.85, 0.4, 0, 1) }
                    Tag { symbol: "exclamationmark.triangle.fill"; text: qsTr("background_service_orphan"); visible: orphaned; tint: "#e5484d" }
                    Tag { symbol: "bolt.fill"; text: impactText; visible: impactLevel >= 0; tint: impactLevel === 2 ? "#e5484d" : impactLevel === 1 ? "#ff9f0a" : "#30d158" }
                    Tag { symbol: startupAtBoot ? "power" : "hourglass"; text: startupText; visible: startupText.length > 0 }
                }
                Text { width: parent.width; text: serviceDescription; color: Theme.secondary; font.pixelSize: 10; wrapMode: Text.WordWrap; maximumLineCount: 2; elide: Text.ElideRight }
            }
            Row {
                id: actions
                anchors.right: parent.right; anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 16
                Text { width: 60; horizontalAlignment: Text.AlignRight; anchors.verticalCenter: parent.verticalCenter; text: statusLabel; color: statusAccented ? view.appGreen : Theme.secondary; font.pixelSize: 11 }
                ToggleSwitch {
                    id: toggle
                    objectName: "rowSwitch"
                    anchors.verticalCenter: parent.verticalCenter
                    checked: loaded
                    enabled: switchEnabled
                    onToggled: {
                        const on = checked
                        checked = Qt.binding(() => loaded)
                        if (canToggle)
                            view.manager.toggleService(rowId)
                        else if (on)
                            view.manager.startModernLoginItem(rowId)
                        else
                            view.manager.stopModernLoginItem(rowId)
                    }
                    Basic.ToolTip.visible: hovered && toggleHelp.length > 0
                    Basic.ToolTip.text: toggleHelp
                }
                IconAction { objectName: "finderButton"; symbol: "folder"; glowTint: view.appGreen; tip: qsTr("show_in_finder"); enabled: path.length > 0; onClicked: view.manager.revealInFinder(path) }
                ItemWarningReportButton { objectName: "reportButton"; anchors.verticalCenter: parent.verticalCenter; clickAction: function () { view.reportIssue(rowId) } }
                // The delete slot keeps its place on every row, so the columns line up.
                IconAction { objectName: "deleteButton"; symbol: "trash"; tint: "#e5484d"; glowTint: "#e5484d"; tip: qsTr("background_delete_orphan_help"); opacity: orphaned ? 1 : 0; enabled: orphaned; onClicked: view.manager.removeService(rowId) }
            }
            Rectangle { visible: !lastInGroup; anchors.bottom: parent.bottom; x: 64; width: parent.width - 65; height: 1; color: Qt.rgba(0.5, 0.5, 0.5, 0.32) }

            // Shown after the row's switch turned a login item off: beside the switch, before it,
            // with its arrow on its trailing edge pointing at the switch. Kept inside the window:
            // the last rows sit at its bottom edge.
            Basic.Popup {
                id: hint
                objectName: "stoppedHint"
                focus: true // takes Escape while it shows
                readonly property bool offersStop: view.manager !== null && view.manager.stopOfferId === rowId
                readonly property real arrowSize: 14
                // Where the switch's middle is, down the panel (the window's edges may have moved it).
                property real arrowY: height / 2
                // The switch re-sorts the list: the row comes back as a new delegate, which stands in
                // the window only once the list has placed it.
                visible: row.showHint && row.Window.window !== null
                x: actions.x + toggle.x - width - arrowSize / 2 - 4
                y: actions.y + toggle.y + toggle.height / 2 - height / 2
                margins: 12
                width: 340
                padding: view.premium ? 18 : 14
                function placeArrow() {
                    if (!opened)
                        return
                    const at = hintPanel.mapFromItem(toggle, 0, toggle.height / 2).y
                    arrowY = Math.max(20, Math.min(height - 20, at))
                }
                // Once the panel stands where the window lets it, and again as the list moves the row.
                onOpened: Qt.callLater(placeArrow)
                onHeightChanged: Qt.callLater(placeArrow)
                // Closed by the user (Escape, a click outside): the hint and its offer are answered.
                // Closed because its row left the window (the list re-sorted it; its new delegate
                // shows the hint) or another row's hint took its place, nothing is answered: that
                // close is the binding above at work, which must not change what it reads.
                onClosed: {
                    if (!row.showHint || row.Window.window === null)
                        return
                    if (hint.offersStop)
                        view.manager.declineStopOffer()
                    view.hintRowId = ""
                }
                background: Item {
                    Rectangle {
                        // The arrow, half out of the trailing edge, at the switch's height.
                        x: hint.width - width / 2 - 1
                        y: hint.arrowY - height / 2
                        width: hint.arrowSize; height: hint.arrowSize
                        rotation: 45
                        color: hintPanel.color
                        border.color: hintPanel.border.color
                    }
                    Rectangle {
                        id: hintPanel
                        anchors.fill: parent
                        radius: 14
                        color: view.premium ? Qt.rgba(32 / 255, 54 / 255, 41 / 255, 0.98) : Theme.windowBackground
                        border.color: Qt.rgba(1, 1, 1, 0.1)
                    }
                    Rectangle {
                        // Covers the arrow's inner half, so it reads as part of the panel.
                        x: hint.width - hint.arrowSize / 2 - 1
                        y: hint.arrowY - height / 2
                        width: hint.arrowSize / 2 + 1
                        height: hint.arrowSize * 1.4 - 2
                        color: hintPanel.color
                    }
                }
                contentItem: Column {
                    spacing: 14
                    Row {
                        spacing: 10
                        Rectangle {
                            width: 32; height: 32; radius: 8
                            color: Qt.rgba(view.appGreen.r, view.appGreen.g, view.appGreen.b, view.premium ? 0.16 : 0.1)
                            SymbolIcon { anchors.centerIn: parent; symbol: "checkmark.circle.fill"; size: 22; color: view.appGreen }
                        }
                        Column {
                            Text { text: qsTr("background_login_item_off_title"); color: Theme.primary; font.pixelSize: 14; font.weight: Font.DemiBold }
                            Text { text: name; color: Theme.secondary; font.pixelSize: 11; elide: Text.ElideRight; width: 260 }
                        }
                    }
                    Text { width: 300; text: qsTr("background_login_item_off_message"); color: Theme.secondary; font.pixelSize: 11; wrapMode: Text.WordWrap }
                    Text {
                        objectName: "stillRunningText"
                        visible: hint.offersStop
                        width: 300
                        text: hint.offersStop ? Strings.format(qsTr("background_login_item_running_format"), [view.manager.stopOfferCount]) : ""
                        color: Theme.primary; font.pixelSize: 11; wrapMode: Text.WordWrap
                    }
                    Row {
                        spacing: 12
                        ModernButton {
                            objectName: "stopRunningButton"
                            visible: hint.offersStop
                            text: qsTr("background_login_item_stop_running")
                            color: "#e5484d"
                            onClicked: { view.manager.acceptStopOffer(); view.hintRowId = "" }
                        }
                        ModernButton { visible: !hint.offersStop; text: qsTr("background_open_login_items_settings"); color: view.appGreen; onClicked: { view.manager.openLoginItemsSettings(); view.hintRowId = "" } }
                        Basic.Button {
                            objectName: "hintCloseButton"
                            anchors.verticalCenter: parent.verticalCenter
                            flat: true
                            contentItem: Text { text: qsTr("close"); color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: Theme.bodySize }
                            background: null
                            onClicked: view.hintRowId = ""
                        }
                    }
                }
            }
        }
    }

    component Tag: Row {
        id: tag
        property string symbol
        property string text
        property color tint: Theme.secondary
        property real maxWidth: 400
        spacing: 4
        SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: tag.symbol; size: 10; color: tag.tint }
        Text { anchors.verticalCenter: parent.verticalCenter; text: tag.text; color: tag.tint; font.pixelSize: 11; elide: Text.ElideMiddle; width: Math.min(implicitWidth, tag.maxWidth) }
    }

    // A row's round action: its symbol in `tint`; under the pointer, with transitions on, it grows a
    // little on a light disc of `glowTint` and glows in it.
    component IconAction: Item {
        id: ia
        property string symbol
        property string tip
        property color tint: Theme.secondary
        property color glowTint: tint
        readonly property bool lifted: iaArea.containsMouse && ia.enabled && Look.transitions
        signal clicked()
        width: 28; height: 28
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        opacity: enabled ? 1 : 0.4
        scale: lifted ? 1.06 : 1
        Behavior on scale { enabled: Look.animate; NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }
        Rectangle {
            anchors.fill: parent
            radius: 14
            color: iaArea.containsMouse && ia.enabled ? Look.alpha(ia.glowTint, 0.15) : "transparent"
            Behavior on color { enabled: Look.animate; ColorAnimation { duration: 150; easing.type: Easing.OutQuad } }
            layer.enabled: true
            layer.effect: Shadow { shadowColor: ia.lifted ? Look.alpha(ia.glowTint, 0.35) : "transparent"; shadowRadius: 6 }
        }
        SymbolIcon { anchors.centerIn: parent; symbol: ia.symbol; size: 14; color: iaArea.containsMouse && ia.enabled ? ia.glowTint : ia.tint }
        PressArea { id: iaArea; anchors.fill: parent; hoverEnabled: true; enabled: ia.enabled; onClicked: ia.clicked() }
        Basic.ToolTip.visible: iaArea.containsMouse
        Basic.ToolTip.text: tip
    }

    // One part of a group's card: the header, or one of its rows. Each draws its share of the
    // card (the rounded corners only where the card starts or ends, its border on the sides) and
    // the whole card's border turns green while the pointer is over any part of it.
    component CardSegment: Item {
        id: seg
        property string group
        property string rowKey
        property bool roundTop: false
        property bool roundBottom: false
        // The room above a card that follows another.
        property real gap: 0
        default property alias content: segInner.data
        readonly property bool cardHovered: group !== "" && view.hoveredGroup === group

        HoverHandler {
            id: segHover
            onHoveredChanged: {
                if (segHover.hovered) {
                    view.hoveredRowKey = seg.rowKey
                    view.hoveredGroup = seg.group
                } else if (view.hoveredRowKey === seg.rowKey) {
                    view.hoveredRowKey = ""
                    view.hoveredGroup = ""
                }
            }
        }
        Item {
            y: seg.gap
            width: parent.width
            height: parent.height - seg.gap
            clip: true
            Rectangle {
                y: seg.roundTop ? 0 : -12
                width: parent.width
                height: parent.height + (seg.roundTop ? 0 : 12) + (seg.roundBottom ? 0 : 12)
                radius: 10
                color: view.premium ? Qt.rgba(32 / 255, 54 / 255, 41 / 255, 0.72) : Theme.controlBackground
                border.width: 1
                border.color: seg.cardHovered && Look.transitions ? Qt.rgba(0.15, 0.75, 0.30, 0.5) : Look.alpha(Theme.secondary, 0.12)
                Behavior on border.color { enabled: Look.animate; ColorAnimation { duration: 120; easing.type: Easing.InOutQuad } }
            }
        }
        Item { id: segInner; y: seg.gap; width: parent.width; height: parent.height - seg.gap }
    }

    component ModeCard: Rectangle {
        id: mc
        objectName: "modeCard_" + mode
        property string mode
        property string title
        property string tip
        property color cardColor
        readonly property bool selected: mode === "complete" ? view.isCompleteAnalysis : !view.isCompleteAnalysis
        // The card under the pointer, unless it is the chosen one, grows and glows in its colour.
        readonly property bool lifted: mcArea.containsMouse && !selected && Look.transitions
        width: mcText.implicitWidth + 32; height: 34; radius: 9
        color: selected ? cardColor : "transparent"
        border.width: selected ? 0 : 1.2
        border.color: Qt.rgba(cardColor.r, cardColor.g, cardColor.b, 0.75)
        scale: lifted ? 1.035 : 1
        Behavior on scale { enabled: Look.animate; Spring { response: 0.3; dampingFraction: 0.82 } }
        layer.enabled: true
        layer.effect: Shadow {
            shadowColor: mc.lifted ? Look.alpha(mc.cardColor, 0.3) : "transparent"
            shadowRadius: mc.lifted ? 9 : 4
            offsetY: mc.lifted ? 3 : 2
        }
        Text { id: mcText; anchors.centerIn: parent; text: mc.title; color: mc.selected ? "white" : mc.cardColor; font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.Bold }
        PressArea { id: mcArea; anchors.fill: parent; hoverEnabled: true; onClicked: view.selectAnalysisMode(mc.mode) }
        Basic.ToolTip.visible: mcArea.containsMouse
        Basic.ToolTip.text: tip
    }

    // The sort order in the looks other than the premium one: a menu whose button shows the order
    // chosen, and whose entries mark it.
    component SortMenu: Basic.AbstractButton {
        id: sm
        objectName: "sortMenu"
        readonly property bool menuOpen: sortEntries.opened
        height: 30
        leftPadding: 12; rightPadding: 12
        hoverEnabled: true
        onClicked: sortEntries.opened ? sortEntries.close() : sortEntries.popup(sm, 0, sm.height + 4)
        contentItem: Row {
            spacing: 6
            SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "arrow.up.arrow.down.circle"; size: 13; weight: Font.DemiBold; color: view.appGreen }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: { Strings.language; return rows.sortModeTitle(view.sortMode) }
                color: view.appGreen
                font.family: Theme.fontFamily
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
        }
        background: Rectangle { radius: 8; color: Look.alpha(Theme.secondary, sm.hovered ? 0.18 : 0.12) }
        Basic.Menu {
            id: sortEntries
            objectName: "sortEntries"
            Instantiator {
                model: view.sortModes
                delegate: Basic.MenuItem {
                    id: entry
                    required property string modelData
                    objectName: "sort_" + modelData
                    contentItem: Row {
                        spacing: 8
                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            symbol: entry.modelData === view.sortMode ? "checkmark" : "circle"
                            size: 13
                            color: entry.modelData === view.sortMode ? view.appGreen : Theme.secondary
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: { Strings.language; return rows.sortModeTitle(entry.modelData) }
                            color: Theme.primary
                            font.family: Theme.fontFamily
                            font.pixelSize: 13
                        }
                    }
                    onTriggered: AppSettings.backgroundSortMode.value = entry.modelData
                }
                onObjectAdded: (index, object) => sortEntries.insertItem(index, object)
                onObjectRemoved: (index, object) => sortEntries.removeItem(object)
            }
        }
    }

    component SettingsToggle: Rectangle {
        id: st
        property string symbol
        property string title
        property string detail
        property bool checked
        signal toggledTo(bool on)
        width: parent ? parent.width : 350
        height: visible ? Math.max(stText.implicitHeight, 24) + 20 : 0
        radius: 8
        color: view.premium ? Qt.rgba(26 / 255, 42 / 255, 33 / 255, 1) : Theme.controlBackground
        SymbolIcon { id: stIcon; x: 10; y: 10; width: 24; symbol: st.symbol; size: 16; weight: Font.DemiBold; color: view.appGreen }
        Column {
            id: stText
            anchors.left: stIcon.right; anchors.leftMargin: 10
            anchors.right: stSwitch.left; anchors.rightMargin: 10
            y: 10
            spacing: 2
            Text { width: parent.width; text: st.title; color: Theme.primary; font.pixelSize: 13; font.weight: Font.DemiBold; wrapMode: Text.WordWrap }
            Text { width: parent.width; text: st.detail; color: Theme.secondary; font.pixelSize: 11; wrapMode: Text.WordWrap }
        }
        ToggleSwitch {
            id: stSwitch
            objectName: "settingSwitch"
            anchors.right: parent.right; anchors.rightMargin: 6; y: 6
            checked: st.checked
            enabled: st.enabled
            onToggled: { const on = checked; checked = Qt.binding(() => st.checked); st.toggledTo(on) }
        }
    }

    component SettingToggleKey: SettingsToggle {
        id: stk
        property BoolSetting setting
        objectName: "setting:" + (setting ? setting.key : "")
        checked: setting !== null && setting.value
        onToggledTo: (on) => setting.value = on
    }
}
