import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui
import Sorvana.Core
import Sorvana.Net

// The frame both finders share: the intro, the header with its suggestion, rescan and settings
// buttons, the filter bar, the queued, scanning, results and empty states, the category and
// group rows of the list, the selection footer, the settings popover and the community sheet.
// The rows come from the manager's `rows` model (a header row per category, its files while
// expanded), built lazily; each finder gives its file row, filters and settings.
Item {
    id: screen
    property QtObject manager: null
    // The main window's state (its scan queue), given by the detail pane when the screen is made.
    property QtObject windowState: null
    // The main window's scan queue, when the router placed this screen.
    property QtObject queue: windowState ? windowState.toolScanQueue : null
    property string toolItem
    property string sessionKey
    property BoolSetting skipIntroSetting
    property string suggestionTool
    property string icon
    // The intro's symbol, where it is not the header's.
    property string introIcon: icon
    property string titleText
    property string introText
    property string subtitleText
    property string scanningText
    property string noneTitle
    property string noneText
    property string rescanText: qsTr("rescan")
    property string wastedFormat
    property real settingsWidth: 390
    property Component filterBar: null
    property Component settingsContent: null
    property Component fileRow: null
    // The footer's removal warning (old files).
    property bool removalWarning: false
    // How far the footer's selected size stands in from the footer's own padding.
    property real footerSummaryInset: 0
    // The category cards cast a faint shadow in the glass look (old files).
    property bool cardShadow: false
    property var categoryTitle: function (type) { return type }
    property var categoryIcon: function (type) { return "doc" }
    property var deselect: function () { manager.deselectAll() }
    property bool forceIntro: false
    property bool introDone: ToolIntroRules.hasSessionKey(sessionKey)
    property bool showingSettings: false
    property bool isVisible: false
    property var hoveredCategoryId: null
    readonly property alias dropdowns: dropdownHost
    readonly property alias community: communitySheet
    readonly property bool premium: Look.premium
    readonly property bool transitions: Look.transitions
    readonly property color appGreen: Theme.appGreen
    readonly property color red: Theme.red
    readonly property bool scanning: manager !== null && manager.isScanning
    readonly property bool queued: queue !== null && manager !== null && !manager.isScanning && queue.queue !== undefined
                                   && queue.isQueued(toolItem)
    ToolIntroFace {
        id: introRule
        forced: screen.forceIntro; skipped: screen.skipIntroSetting.value === true; startedThisLaunch: screen.introDone
        hasScanned: screen.manager !== null && screen.manager.hasScanned; scanning: screen.scanning; queued: screen.queued
        onArrived: screen.arrive()
    }
    readonly property bool showIntro: introRule.showsIntro
    readonly property string stateName: queued ? "queued" : scanning ? "scanning"
                                        : (manager && manager.categoryCount > 0) ? "results" : "empty"

    readonly property bool compact: AppSettings.compactList.value
    DropdownHost { id: dropdownHost }

    function startQueued() { if (manager) manager.startQueuedScan(queue) }
    function abortScan() { if (manager) manager.abortScan(queue) }
    function openReport(name, path) { communitySheet.openReport(name, path) }
    // Each time the tool comes on screen: the reveal, then a scan when the intro is skipped and
    // nothing ran, and one when there is nothing to show (the queue keeps a single entry).
    function arrive() {
        isVisible = false
        revealTimer.restart()
        if (!manager)
            return
        if (introRule.startsScanOnArrival) {
            manager.logView("startQueuedScan() called from mainContent.onAppear (skipIntro)")
            startQueued()
        }
        if (manager.categoryCount === 0 && !manager.isScanning && !queued)
            startQueued()
    }
    Timer { id: revealTimer; interval: screen.transitions ? 80 : 0; onTriggered: screen.isVisible = true }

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
        crossFades: true
        intro: ToolIntroView {
            title: screen.titleText
            sessionKey: screen.sessionKey
            description: screen.introText
            icon: screen.introIcon
            color: screen.appGreen
            skipIntroSetting: screen.skipIntroSetting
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
                transform: Translate { y: screen.isVisible ? 0 : 20; Behavior on y { enabled: screen.transitions; NumberAnimation { duration: 500; easing.type: Easing.OutQuad } } }
                Behavior on opacity { enabled: screen.transitions; NumberAnimation { duration: 500; easing.type: Easing.OutQuad } }

                Item {
                    width: headerBlock.width - 60
                    height: 56
                    ToolHeaderTitle {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: screen.icon
                        accent: screen.appGreen
                        title: screen.titleText
                        subtitle: screen.subtitleText
                        subtitleWidth: headerBlock.width - 60 - 64 - 150
                        leadsToIntro: true
                        tipDelay: 500
                        onIntroRequested: screen.forceIntro = true
                    }
                    Row {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        ToolHeaderButton {
                            objectName: "suggestionButton"
                            symbol: "lightbulb.fill"; symbolSize: 15; tip: qsTr("community_suggestion_title")
                            onClicked: Look.withTransitionPreference(() => communitySheet.openSuggestion())
                        }
                        ToolHeaderButton {
                            objectName: "rescanButton"
                            symbol: "arrow.triangle.2.circlepath"; tip: qsTr("rescan")
                            onClicked: screen.manager.startScan()
                        }
                        Loader { sourceComponent: settingsButton }
                    }
                }

                Loader {
                    width: headerBlock.width - 60
                    height: 30
                    sourceComponent: screen.filterBar
                    // An open list covers what lies below the row.
                    z: dropdownHost.openDropdown !== null && dropdownHost.openDropdown !== undefined ? 1000 : 10
                }

                // In the system look a standard divider at 0.55, the line's own plain colour.
                ToolHeaderDivider { width: headerBlock.width - 60; accent: screen.appGreen }
            }

            // The state area: queued, scanning, results or empty.
            Item {
                id: stateArea
                objectName: "stateArea"
                width: parent.width
                height: content.height - headerBlock.height
                opacity: screen.isVisible ? 1 : 0
                transform: Translate { y: screen.isVisible ? 0 : 20; Behavior on y { enabled: screen.transitions; SequentialAnimation { PauseAnimation { duration: 140 } NumberAnimation { duration: 500; easing.type: Easing.OutQuad } } } }
                Behavior on opacity { enabled: screen.transitions; SequentialAnimation { PauseAnimation { duration: 140 } NumberAnimation { duration: 500; easing.type: Easing.OutQuad } } }

                QueuedToolWaitingView {
                    anchors.centerIn: parent
                    visible: screen.stateName === "queued"
                    item: screen.toolItem
                    queue: screen.queue
                }
                EstimatedCircularProgressView {
                    objectName: "scanProgress"
                    anchors.centerIn: parent
                    visible: screen.stateName === "scanning"
                    message: screen.scanningText
                    color: screen.appGreen
                    estimatedDuration: 18
                    onAborted: screen.abortScan()
                }
                Column {
                    anchors.centerIn: parent
                    visible: screen.stateName === "empty"
                    spacing: 16
                    SymbolIcon { anchors.horizontalCenter: parent.horizontalCenter; symbol: "sparkles"; size: 48; color: screen.appGreen }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: screen.noneTitle; color: Theme.primary; font.pixelSize: Theme.title2Size; font.weight: Font.Bold
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.min(460, stateArea.width - 60)
                        horizontalAlignment: Text.AlignHCenter; wrapMode: Text.WordWrap
                        text: screen.noneText; color: Theme.secondary; font.pixelSize: Theme.bodySize
                    }
                    ModernButton {
                        objectName: "emptyRescanButton"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: screen.rescanText
                        color: screen.appGreen
                        onClicked: screen.startQueued()
                    }
                }

                Item {
                    anchors.fill: parent
                    visible: screen.stateName === "results"
                    ListView {
                        id: list
                        objectName: "fileList"
                        anchors.fill: parent
                        // The list's own standard padding, as the footer's.
                        anchors.leftMargin: 16
                        anchors.rightMargin: 16
                        anchors.bottomMargin: footer.height + 1
                        topMargin: 8
                        bottomMargin: 16
                        clip: true
                        model: screen.manager ? screen.manager.rows : null
                        reuseItems: true
                        cacheBuffer: 600
                        Basic.ScrollBar.vertical: Basic.ScrollBar { policy: Basic.ScrollBar.AsNeeded }
                        layer.enabled: true
                        layer.effect: EdgeFadeMask { fadeTop: true; fadeBottom: true }
                        // A category opening or closing: its files fade in or out and the rows
                        // below it move, on the expansion's spring (at once without transitions).
                        add: Transition { enabled: Look.animate; Spring { property: "opacity"; from: 0; to: 1; response: 0.45; dampingFraction: 0.8 } }
                        remove: Transition { enabled: Look.animate; Spring { property: "opacity"; to: 0; response: 0.45; dampingFraction: 0.8 } }
                        displaced: Transition { enabled: Look.animate; Spring { property: "y"; response: 0.45; dampingFraction: 0.8 } }
                        delegate: Loader {
                            required property string rowKind
                            required property string rowId
                            required property string categoryId
                            required property string type
                            required property string name
                            required property string path
                            required property string folder
                            required property string sizeText
                            required property string dateText
                            required property bool selected
                            required property bool allSelected
                            required property bool someSelected
                            required property bool expanded
                            required property bool lastInGroup
                            required property int itemCount
                            required property string fileType
                            required property string symbol
                            required property int index
                            width: ListView.view.width - 12
                            sourceComponent: rowKind === "category" ? categoryRow : rowKind === "group" ? groupRow : screen.fileRow
                        }
                    }
                    Rectangle {
                        id: footer
                        objectName: "selectionFooter"
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        height: footerRow.height + 32
                        color: screen.premium ? Qt.rgba(20 / 255, 30 / 255, 25 / 255, 0.9) : Look.alpha(Theme.windowBackground, 0.8)
                        readonly property bool hasSelection: screen.manager !== null && screen.manager.selectedBytes > 0
                        readonly property bool busy: screen.manager !== null && screen.manager.isCleaning
                        readonly property bool actionsEnabled: screen.manager !== null && screen.manager.canRemoveSelection
                        // The divider under the list, then the footer's own hairline.
                        Rectangle { y: -1; width: parent.width; height: 1; color: Look.alpha(Theme.secondary, 0.4) }
                        Rectangle { width: parent.width; height: 1; color: screen.premium ? Look.alpha(screen.appGreen, 0.2) : Look.alpha("gray", 0.2) }
                        Item {
                            id: footerRow
                            x: 16
                            width: parent.width - 32
                            height: Math.max(summary.height, removeButton.height)
                            anchors.verticalCenter: parent.verticalCenter
                            Column {
                                id: summary
                                x: screen.footerSummaryInset
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 4
                                Text { text: qsTr("selected_label"); color: Theme.secondary; font.pixelSize: 12; font.weight: Font.DemiBold }
                                Text {
                                    objectName: "selectedSize"
                                    text: screen.manager ? screen.manager.selectedBytesText : ""
                                    color: Theme.primary; font.pixelSize: Theme.title2Size; font.weight: Font.Bold
                                }
                                Row {
                                    visible: screen.removalWarning
                                    spacing: 6
                                    width: Math.min(360, footerRow.width - screen.footerSummaryInset - buttons.width - 24)
                                    SymbolIcon { id: warnSymbol; symbol: "exclamationmark.triangle.fill"; size: Theme.captionSize; color: Qt.rgba(0.85, 0.4, 0, 1) }
                                    Text {
                                        width: parent.width - warnSymbol.width - 6
                                        text: qsTr("old_files_removal_warning"); wrapMode: Text.WordWrap; maximumLineCount: 2; elide: Text.ElideRight
                                        color: Qt.rgba(0.85, 0.4, 0, 1); font.pixelSize: Theme.captionSize
                                    }
                                }
                            }
                            Row {
                                id: buttons
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                // The row's 12 and the 12 after "Deselect All".
                                spacing: 24
                                PremiumSecondaryActionButton {
                                    objectName: "deselectButton"
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: qsTr("deselect_all"); symbol: "xmark.circle"
                                    enabled: footer.actionsEnabled
                                    onClicked: screen.deselect()
                                }
                                ToolPrimaryActionButton {
                                    id: removeButton
                                    objectName: "removeButton"
                                    anchors.verticalCenter: parent.verticalCenter
                                    enabled: footer.actionsEnabled
                                    tint: screen.red
                                    active: footer.hasSelection
                                    busy: footer.busy
                                    text: footer.busy ? qsTr("removing_short") : qsTr("remove_selected")
                                    onClicked: screen.manager.authorizeAndClean()
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // The settings popover, under the settings button (also over the intro). Escape closes it
    // and goes no further; an open list in it takes its own Escape first.
    Shortcut {
        sequence: "Escape"
        enabled: screen.showingSettings && (dropdownHost.openDropdown === null || dropdownHost.openDropdown === undefined)
        onActivated: Look.withTransitionPreference(() => screen.showingSettings = false)
    }
    MouseArea {
        anchors.fill: parent
        z: 40
        visible: screen.showingSettings
        onClicked: { dropdownHost.close(); screen.showingSettings = false }
    }
    Rectangle {
        id: settingsPanel
        objectName: "settingsPanel"
        // It fades and grows in from the button, and fades out, as the program's popovers do
        // (TransitionAwarePopup); at once without transitions.
        visible: screen.showingSettings || opacity > 0
        opacity: screen.showingSettings ? 1 : 0
        scale: screen.showingSettings ? 1 : 0.96
        transformOrigin: Item.TopRight
        Behavior on opacity {
            enabled: Look.animate
            NumberAnimation { duration: screen.showingSettings ? 180 : 140; easing.type: screen.showingSettings ? Easing.OutQuad : Easing.InQuad }
        }
        Behavior on scale { enabled: Look.animate; NumberAnimation { duration: 180; easing.type: Easing.OutQuad } }
        anchors.right: parent.right
        anchors.rightMargin: 30
        y: 82
        z: 50
        width: screen.settingsWidth
        height: settingsColumn.height + 36
        radius: 14
        color: screen.premium ? Theme.premiumGreenBase : Theme.windowBackground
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
                    color: screen.premium ? Theme.premiumGreenRaised : Look.alpha(Theme.secondary, 0.12)
                    SymbolIcon { anchors.centerIn: parent; symbol: screen.icon; size: 22; weight: Font.Bold; color: screen.appGreen }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Text { text: screen.titleText; color: Theme.primary; font.pixelSize: Theme.title3Size; font.weight: Font.Bold }
                    Text { text: qsTr("settings"); color: Theme.secondary; font.pixelSize: Theme.captionSize }
                }
            }
            Loader { width: parent.width; sourceComponent: screen.settingsContent }
        }
    }

    CommunitySheet {
        id: communitySheet
        anchors.fill: parent
        tool: screen.suggestionTool
    }

    Component {
        id: categoryRow
        Item {
            id: cat
            objectName: "categoryRow"
            readonly property bool first: index === 0
            readonly property bool hovered: screen.hoveredCategoryId === categoryId && screen.transitions
            height: card.height + (first ? 0 : (screen.premium ? 16 : 8))
            Rectangle {
                id: card
                anchors.bottom: parent.bottom
                width: parent.width
                height: 64
                radius: 12
                // The glass look's dark panel (PremiumLevel3Background), as the search field's; in
                // the system look the header row's window colour over the card's control colour.
                color: screen.premium ? Look.alpha(Theme.premiumGreenBase, 0.88) : Theme.windowBackground
                border.width: 1
                border.color: cat.hovered ? Qt.rgba(0.15, 0.75, 0.3, 0.5) : Look.alpha(Theme.secondary, 0.1)
                Behavior on border.color { enabled: screen.transitions; ColorAnimation { duration: 120; easing.type: Easing.InOutQuad } }
                // A faint shadow under the card in the glass look, where the finder asks for one.
                layer.enabled: screen.cardShadow && screen.premium
                layer.effect: Shadow { shadowColor: Qt.rgba(0, 0, 0, 0.05); shadowRadius: 4; offsetY: 2 }
                // The bottom corners are square while the files hang below, under a divider.
                Rectangle { visible: expanded; anchors.bottom: parent.bottom; width: parent.width; height: 12; color: parent.color }
                Rectangle { visible: expanded; anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Look.alpha(Theme.secondary, 0.4) }
                HoverHandler {
                    onHoveredChanged: {
                        if (hovered)
                            screen.hoveredCategoryId = categoryId
                        else if (screen.hoveredCategoryId === categoryId)
                            screen.hoveredCategoryId = null
                    }
                }
                PressArea { anchors.fill: parent; onClicked: screen.manager.toggleExpanded(categoryId) }
                SelectionTick {
                    id: catTick
                    objectName: "categoryTick"
                    x: 16; anchors.verticalCenter: parent.verticalCenter
                    size: 20; checked: allSelected; partial: someSelected
                    PressArea { anchors.fill: parent; anchors.margins: -6; onClicked: screen.manager.setCategorySelected(categoryId, !allSelected) }
                }
                SymbolIcon {
                    id: catIcon
                    anchors.left: catTick.right; anchors.leftMargin: 12; anchors.verticalCenter: parent.verticalCenter
                    width: 32
                    symbol: screen.categoryIcon(type); size: 24; color: screen.appGreen
                }
                Column {
                    anchors.left: catIcon.right; anchors.leftMargin: 10
                    anchors.right: chevron.left; anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    Text { width: parent.width; elide: Text.ElideRight; text: screen.categoryTitle(type); color: Theme.primary; font.family: Theme.roundedFontFamily; font.pixelSize: Theme.headlineSize; font.weight: Font.DemiBold }
                    Text { text: screen.wastedFormat.replace("%@", sizeText); color: Theme.secondary; font.pixelSize: Theme.captionSize }
                }
                Rectangle {
                    id: chevron
                    anchors.right: parent.right; anchors.rightMargin: 16; anchors.verticalCenter: parent.verticalCenter
                    width: 30; height: 30; radius: 15
                    color: Look.alpha(Theme.secondary, 0.1)
                    SymbolIcon { anchors.centerIn: parent; symbol: expanded ? "chevron.up" : "chevron.down"; size: 13; color: Theme.secondary }
                    PressArea { keyboardReachable: false; anchors.fill: parent; onClicked: screen.manager.toggleExpanded(categoryId) }
                    HoverHandler { id: chevronHover }
                    Basic.ToolTip.visible: chevronHover.hovered
                    Basic.ToolTip.text: expanded ? qsTr("collapse_category") : qsTr("expand_category")
                }
            }
        }
    }

    Component {
        id: groupRow
        Rectangle {
            // 10 points above the type's name and 4 below.
            height: groupName.height + 14
            color: screen.premium ? Qt.rgba(20 / 255, 30 / 255, 25 / 255, 0.98) : Look.alpha(Theme.windowBackground, 0.5)
            Text {
                id: groupName
                x: 16; y: 10
                text: qsTr("old_files_type_" + fileType); color: Theme.secondary
                font.pixelSize: Theme.captionSize; font.weight: Font.DemiBold
            }
            Text {
                anchors.right: parent.right; anchors.rightMargin: 16; y: 10
                text: sizeText; color: Theme.secondary; font.pixelSize: Theme.captionSize
            }
        }
    }
}
