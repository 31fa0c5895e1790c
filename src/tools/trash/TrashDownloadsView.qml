import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui
import Sorvana.Core
import Sorvana.Net

// The Trash and Downloads cleaner: the intro until a scan was started in this run (or the intro
// is skipped), then the header with its toolbar and filter bar over the waiting, scanning,
// results or all-clean state, and the selection bar with Deselect All and Remove Selected.
// The decisions (which face, which state, what is selected, what a removal may touch) are the
// manager's; this file lays them out.
Item {
    id: view
    objectName: "trashDownloadsView"

    // The application's TrashDownloadsManager.
    property QtObject manager: null
    // The main window's state (its scan queue), given by the detail pane when the screen is made.
    property QtObject windowState: null
    // The main window's scan queue, when the router placed this screen.
    property QtObject queue: windowState ? windowState.toolScanQueue : null

    readonly property string toolItem: "trashDownloads"
    readonly property string sessionKey: "trashdownloads"
    readonly property color appGreen: Theme.appGreen
    readonly property bool premium: Look.premium
    readonly property QtObject settings: manager ? manager.settings : null

    property bool forceIntro: false
    property bool introStarted: ToolIntroRules.hasSessionKey(sessionKey)
    property bool showingToolSettings: false
    property bool isVisible: false
    property string hoveredCategoryId: ""
    // Opening or closing a card brings its rows in or out on a spring (0.45 s, damping 0.8), the
    // card below moving with them, with transitions on; a new scan or a filter changes the list
    // at once.
    property bool cardMotion: false
    function toggleCard(categoryId) {
        cardMotion = Look.animate
        cardMotionEnd.restart()
        Look.withTransitionPreference(() => manager.toggleExpanded(categoryId))
    }
    Timer { id: cardMotionEnd; interval: 650; onTriggered: view.cardMotion = false }
    // The card surface: the premium look's dark green at 88 %, else the control colour.
    readonly property color cardSurface: premium ? Look.alpha(Theme.premiumGreenBase, 0.88) : Theme.controlBackground
    // A card's border: green under the pointer (with transitions on), else faint.
    function cardBorder(categoryId) {
        return hoveredCategoryId === categoryId && Look.transitions ? Qt.rgba(0.15, 0.75, 0.30, 0.5) : Look.alpha(Theme.secondary, 0.1)
    }


    // The queue's answer follows its published list.
    readonly property bool queued: queue !== null && queue.queue !== undefined && queue.isQueued(toolItem)
    readonly property bool scanning: manager !== null && manager.isScanning
    readonly property bool hasScanned: manager !== null && manager.hasScanned
    ToolIntroFace {
        id: introRule
        forced: view.forceIntro; skipped: AppSettings.skipIntro_trashdownloads.value === true; startedThisLaunch: view.introStarted
        hasScanned: view.hasScanned; scanning: view.scanning; queued: view.queued
        onArrived: view.toolShown()
    }
    readonly property bool showsIntro: introRule.showsIntro
    readonly property string contentState: manager === null ? "allClean"
        : manager.contentState(queued, scanning, manager.categoryCount)

    function startQueuedScan() { if (manager) manager.startQueuedScan(queue) }
    // The intro recorded its key before this runs; the tool shows once the scan is queued, so
    // its appearance finds the scan under way and starts no second one.
    function startFromIntro() {
        forceIntro = false
        startQueuedScan()
        introStarted = true
    }
    function abortScan() { if (manager) manager.abortScan(queue) }
    function onMainContentAppear() {
        if (manager && introRule.startsScanOnArrival) {
            manager.viewDiagnostic("startQueuedScan() called from mainContent.onAppear (skipIntro)")
            startQueuedScan()
        }
    }
    function onToolAppear() {
        isVisible = false
        entrance.interval = Look.transitions ? 80 : 0
        entrance.restart()
        if (manager && manager.categoryCount === 0 && !manager.isScanning && !queued)
            startQueuedScan()
    }
    // The remove button: the press is the confirmation (the owner's check first where it is asked).
    function requestRemoval() {
        if (!manager || manager.isCleaning || manager.selectedBytes <= 0)
            return
        manager.removeSelected()
    }

    // The tool's appearance, on the next turn: starting a scan changes what decides the face.
    function toolShown() {
        if (showsIntro)
            return
        onMainContentAppear()
        onToolAppear()
    }
    Timer { id: entrance; onTriggered: view.isVisible = true }

    ToolScreenFrame {
        anchors.fill: parent
        crossFades: true
        showsIntro: view.showsIntro
        backgroundGreen: view.appGreen

        // ---- Intro ----
        intro: ToolIntroView {
            objectName: "trashDownloadsIntro"
            title: qsTr("trash_downloads_title")
            sessionKey: view.sessionKey
            description: qsTr("trash_downloads_intro_description")
            icon: "trash"
            color: view.appGreen
            skipIntroSetting: AppSettings.skipIntro_trashdownloads
            requiresConfirmation: view.forceIntro && view.hasScanned
            animateEntrance: true
            headerAccessory: settingsButtonComponent
            onStarted: view.startFromIntro()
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
                    symbol: "trash"
                    accent: view.appGreen
                    title: qsTr("trash_downloads_title")
                    subtitle: qsTr("trash_downloads_subtitle")
                    subtitleWidth: header.width - 200
                    leadsToIntro: true
                    onIntroRequested: view.forceIntro = true
                }
                Row {
                    id: toolbar
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    ToolHeaderButton {
                        objectName: "rescanButton"
                        symbol: "arrow.triangle.2.circlepath"
                        tip: qsTr("rescan")
                        onClicked: view.startQueuedScan()
                    }
                    Loader { sourceComponent: settingsButtonComponent }
                }
            }

            // Filter bar.
            Row {
                id: filterBar
                z: dropdowns.openDropdown ? 1000 : 10
                spacing: 10
                height: 30
                PremiumPicker {
                    objectName: "agePicker"
                    pickerId: "idade"
                    host: dropdowns
                    width: Math.max(140, fittingWidth)
                    verticalPadding: 4
                    isOpaque: true
                    options: [0, 30, 90]
                    labelFor: (o) => o === 30 ? qsTr("trash_downloads_more_than_30_days")
                                   : o === 90 ? qsTr("trash_downloads_more_than_90_days") : qsTr("trash_downloads_any_age")
                    selection: view.manager ? view.manager.selectedAge : 0
                    onPicked: (o) => { if (view.manager) view.manager.selectedAge = o }
                }
                PremiumPicker {
                    objectName: "typePicker"
                    pickerId: "tipo"
                    host: dropdowns
                    width: Math.max(170, fittingWidth)
                    verticalPadding: 4
                    isOpaque: true
                    options: ["all", "installers", "archives", "documents"]
                    labelFor: (o) => o === "installers" ? qsTr("trash_downloads_type_installers")
                                   : o === "archives" ? qsTr("trash_downloads_type_archives")
                                   : o === "documents" ? qsTr("trash_downloads_type_documents") : qsTr("trash_downloads_any_type")
                    selection: view.manager ? view.manager.selectedType : "all"
                    onPicked: (o) => { if (view.manager) view.manager.selectedType = o }
                }
                ToolSearchField {
                    id: searchField
                    width: Math.min(280, header.width - 140 - 170 - 20)
                    height: 30
                    clip: true
                    color: view.premium ? Look.alpha(Theme.premiumGreenBase, 0.88) : Look.alpha(Theme.controlBackground, 0.5)
                    border.color: Look.alpha(Theme.secondary, 0.1)
                    placeholder: qsTr("search_placeholder")
                    text: view.manager ? view.manager.searchQuery : ""
                    // Each keystroke filters the list again.
                    onEdited: (text) => { if (view.manager) view.manager.searchQuery = text }
                }
            }

            // Separator.
            ToolHeaderDivider { width: parent.width; accent: view.appGreen }
        }

        DropdownHost { id: dropdowns }

        // ---- Content ----
        ToolContentArea {
            id: contentArea
            objectName: "contentArea"
            width: parent.width
            y: header.y + header.height + 16
            height: parent.height - y
            shown: view.isVisible

            QueuedToolWaitingView {
                anchors.centerIn: parent
                visible: view.contentState === "waiting"
                item: view.toolItem
                queue: view.queue
            }
            EstimatedCircularProgressView {
                objectName: "scanningView"
                anchors.centerIn: parent
                visible: view.contentState === "scanning"
                message: qsTr("trash_downloads_scanning")
                color: view.appGreen
                estimatedDuration: 14
                onAborted: view.abortScan()
            }
            Column {
                objectName: "allCleanView"
                anchors.centerIn: parent
                visible: view.contentState === "allClean"
                spacing: 16
                SymbolIcon { anchors.horizontalCenter: parent.horizontalCenter; symbol: "sparkles"; size: 48; color: view.appGreen }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("trash_downloads_all_clean")
                    color: Theme.primary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.title2Size
                    font.weight: Font.Bold
                }
                ModernButton {
                    objectName: "allCleanRescan"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("rescan")
                    color: view.appGreen
                    onClicked: view.startQueuedScan()
                }
            }

            // Results: the cards, then the selection bar.
            Item {
                anchors.fill: parent
                visible: view.contentState === "results"

                // A data folder variable that was not used: the Trash listed is the default one.
                Column {
                    id: locationNotices
                    objectName: "locationNotices"
                    x: 30
                    width: parent.width - 60
                    visible: view.manager !== null && view.manager.locationNotices.length > 0
                    height: visible ? implicitHeight : 0
                    spacing: 4
                    Repeater {
                        model: view.manager ? view.manager.locationNotices : []
                        delegate: Row {
                            required property string modelData
                            spacing: 8
                            SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "info.circle"; size: 13; color: Theme.secondary }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                width: locationNotices.width - 21
                                wrapMode: Text.WordWrap
                                text: modelData
                                color: Theme.secondary
                                font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize
                            }
                        }
                    }
                }

                ListView {
                    id: list
                    objectName: "resultsList"
                    anchors.fill: parent
                    anchors.topMargin: locationNotices.height
                    anchors.bottomMargin: selectionBar.height
                    anchors.leftMargin: 16
                    anchors.rightMargin: 16
                    topMargin: 12
                    bottomMargin: 12
                    clip: true
                    model: view.manager ? view.manager.rows : null
                    reuseItems: true
                    boundsBehavior: Flickable.StopAtBounds
                    layer.enabled: true
                    layer.effect: EdgeFadeMask { fadeTop: true; fadeBottom: true }
                    Basic.ScrollBar.vertical: Basic.ScrollBar { policy: Basic.ScrollBar.AsNeeded }
                    add: Transition {
                        enabled: view.cardMotion
                        Spring { property: "opacity"; from: 0; to: 1; response: 0.45; dampingFraction: 1 }
                    }
                    remove: Transition {
                        enabled: view.cardMotion
                        NumberAnimation { property: "opacity"; to: 0; duration: 250; easing.type: Easing.InOutQuad }
                    }
                    displaced: Transition {
                        enabled: view.cardMotion
                        Spring { property: "y"; response: 0.45; dampingFraction: 0.8 }
                        NumberAnimation { property: "opacity"; to: 1; duration: 200 }
                    }
                    delegate: Loader {
                        id: rowLoader
                        required property int index
                        required property bool isCategory
                        required property string rowId
                        required property string categoryId
                        required property string type
                        required property string name
                        required property string path
                        required property string sizeText
                        required property string dateText
                        required property bool selected
                        required property bool allSelected
                        required property bool partiallySelected
                        required property bool isEmpty
                        required property bool expanded
                        required property string subtitle
                        required property string failure
                        required property bool isLast
                        required property string belowMinimumAgeText
                        required property bool undated
                        required property string unreadText
                        width: ListView.view.width
                        sourceComponent: isCategory ? categoryHeader : itemRow
                        // A row that faded out as its card closed comes back whole when it is used again.
                        ListView.onReused: opacity = 1
                    }
                }

                // The selection bar.
                ToolSelectionBar {
                    id: selectionBar
                    objectName: "selectionBar"
                    height: barRow.height + 32
                    accent: view.appGreen
                    readonly property bool hasSelection: view.manager !== null && view.manager.selectedBytes > 0
                    readonly property bool actionsDisabled: !hasSelection || (view.manager !== null && view.manager.isCleaning)
                    Item {
                        id: barRow
                        x: 16
                        y: 16
                        width: parent.width - 32
                        height: Math.max(summary.height, removeButton.height)
                        Column {
                            id: summary
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 4
                            Text {
                                text: qsTr("selected_label")
                                color: Theme.secondary
                                font.family: Theme.fontFamily
                                font.pixelSize: 12
                                font.weight: Font.DemiBold
                            }
                            Text {
                                objectName: "selectionSummary"
                                text: view.manager ? view.manager.selectionSummary : ""
                                color: Theme.primary
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.title2Size
                                font.weight: Font.Bold
                            }
                            Text {
                                objectName: "selectionNote"
                                visible: text.length > 0
                                width: Math.max(0, deselectAllButton.x - 16)
                                text: view.manager ? view.manager.selectionNote : ""
                                wrapMode: Text.Wrap
                                color: Theme.cleanupColor
                                font.family: Theme.fontFamily
                                font.pixelSize: 12
                            }
                        }
                        PremiumSecondaryActionButton {
                            id: deselectAllButton
                            objectName: "deselectAllButton"
                            // The bar's spacing and Deselect All's own trailing padding, 12 each.
                            anchors.right: removeButton.left
                            anchors.rightMargin: 24
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("deselect_all")
                            symbol: "xmark.circle"
                            enabled: !selectionBar.actionsDisabled
                            onClicked: view.manager.deselectAll()
                        }
                        ToolPrimaryActionButton {
                            id: removeButton
                            objectName: "removeSelectedButton"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            enabled: !selectionBar.actionsDisabled
                            readonly property bool cleaning: view.manager !== null && view.manager.isCleaning
                            tint: Theme.red
                            active: selectionBar.hasSelection
                            busy: cleaning
                            text: cleaning ? qsTr("cleaning") : qsTr("trash_downloads_empty_selected")
                            onClicked: view.requestRemoval()
                        }
                    }
                }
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
            onClicked: Look.withTransitionPreference(() => { view.showingToolSettings = !view.showingToolSettings })
            TransitionAwarePopup {
                objectName: "settingsPopover"
                // The intro's gear and the header's share the flag; only the one on screen opens.
                visible: view.showingToolSettings && gear.visible
                onClosed: view.showingToolSettings = false
                y: gear.height + 8
                x: gear.width - width
                padding: 18
                background: Rectangle {
                    radius: 12
                    color: view.premium ? Theme.premiumGreenBase : Theme.windowBackground
                    border.width: 1
                    border.color: Qt.rgba(1, 1, 1, 0.1)
                }
                TrashDownloadsSettingsPanel { settings: view.settings }
            }
        }
    }

    Component {
        id: categoryHeader
        Item {
            id: card
            readonly property bool isTrash: parent.type === "trash"
            readonly property bool first: parent.index === 0
            readonly property real gap: first ? 0 : (view.premium ? 16 : 8)
            // A place its scan could not read: said on the card, which is then never "clean".
            readonly property bool unread: parent.unreadText.length > 0
            readonly property real faceHeight: unread ? Math.max(64, titles.implicitHeight + 24) : 64
            readonly property bool clean: parent.isEmpty && !unread
            readonly property bool open: parent.expanded && !parent.isEmpty
            height: gap + faceHeight
            // The top of the card: rounded, and open at the bottom while its rows follow (the
            // rounded rectangle runs on under the clip, so no two layers of the card overlap). A
            // closed card is the whole card, with its faint shadow.
            Item {
                y: card.gap
                width: parent.width
                height: card.faceHeight
                clip: card.open
                layer.enabled: !card.open && view.premium
                layer.effect: Shadow { shadowColor: Qt.rgba(0, 0, 0, 0.05); shadowRadius: 4; offsetY: 2 }
                Rectangle {
                    width: parent.width
                    height: card.faceHeight + (card.open ? 24 : 0)
                    radius: 12
                    color: view.cardSurface
                    border.width: 1
                    border.color: view.cardBorder(card.parent.categoryId)
                    Behavior on border.color { enabled: Look.animate; ColorAnimation { duration: 120 } }
                    // The header line itself stands on the window's colour in the plain look.
                    Rectangle {
                        visible: !view.premium
                        anchors.fill: parent
                        anchors.margins: 1
                        radius: 11
                        color: Theme.windowBackground
                    }
                }
                // Between the header and the rows.
                Rectangle {
                    visible: card.open
                    x: 1; y: parent.height - 1
                    width: parent.width - 2; height: 1
                    color: Look.alpha(Theme.secondary, 0.4)
                }
            }
            PressArea {
                y: card.gap
                width: parent.width
                height: card.faceHeight
                hoverEnabled: true
                onContainsMouseChanged: {
                    if (containsMouse)
                        view.hoveredCategoryId = card.parent.categoryId
                    else if (view.hoveredCategoryId === card.parent.categoryId)
                        view.hoveredCategoryId = ""
                }
                onClicked: if (!card.parent.isEmpty) view.toggleCard(card.parent.categoryId)
            }
            Row {
                x: 16
                y: card.gap
                height: card.faceHeight
                spacing: 8
                SymbolIcon {
                    objectName: "categoryMark"
                    anchors.verticalCenter: parent.verticalCenter
                    size: 20
                    symbol: card.parent.isEmpty && card.unread ? "exclamationmark.triangle.fill"
                          : card.parent.isEmpty || card.parent.allSelected ? "checkmark.circle.fill"
                          : card.parent.partiallySelected ? "minus.circle.fill" : "circle"
                    color: card.parent.isEmpty ? (card.unread ? Theme.orange : view.appGreen)
                         : (card.parent.allSelected || card.parent.partiallySelected) ? Theme.red : Look.alpha(Theme.secondary, 0.5)
                    PressArea {
                        anchors.fill: parent
                        anchors.margins: -4
                        enabled: !card.parent.isEmpty
                        onClicked: view.manager.setCategorySelected(card.parent.categoryId, !card.parent.allSelected)
                    }
                }
                Item {
                    width: 32; height: 32
                    anchors.verticalCenter: parent.verticalCenter
                    SymbolIcon {
                        anchors.centerIn: parent
                        symbol: card.isTrash ? "trash" : "arrow.down.circle"
                        size: 24
                        color: card.isTrash ? Theme.red : "#3b82f6"
                    }
                }
                Column {
                    id: titles
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    Text {
                        text: card.parent.name
                        color: card.isTrash ? Theme.red : "#3b82f6"
                        font.family: Theme.roundedFontFamily
                        font.pixelSize: Theme.headlineSize
                        font.weight: Font.DemiBold
                    }
                    Text {
                        objectName: "categorySubtitle"
                        visible: text.length > 0
                        text: card.parent.subtitle
                        color: card.clean ? view.appGreen : Theme.secondary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.captionSize
                    }
                    Row {
                        objectName: "categoryUnreadLine"
                        visible: card.unread
                        spacing: 4
                        SymbolIcon {
                            visible: !card.parent.isEmpty
                            anchors.verticalCenter: parent.verticalCenter
                            symbol: "exclamationmark.triangle.fill"
                            size: 10
                            color: Theme.orange
                        }
                        Text {
                            objectName: "categoryUnreadText"
                            // Left of the chevron, wrapped: the place is a whole path.
                            width: Math.max(0, card.width - 16 - 20 - 32 - 16 - 62 - 14)
                            text: card.parent.unreadText
                            wrapMode: Text.Wrap
                            maximumLineCount: 3
                            elide: Text.ElideMiddle
                            color: Theme.orange
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.captionSize
                        }
                    }
                }
            }
            Rectangle {
                objectName: "expandButton"
                visible: !card.parent.isEmpty
                anchors.right: parent.right
                anchors.rightMargin: 16
                y: card.gap + (card.faceHeight - height) / 2
                width: 30; height: 30; radius: 15
                // In the middle of the card's face, whatever its height.
                color: Look.alpha(Theme.secondary, 0.1)
                SymbolIcon {
                    anchors.centerIn: parent
                    symbol: card.parent.expanded ? "chevron.up" : "chevron.down"
                    size: 13
                    color: Theme.secondary
                }
                PressArea { keyboardReachable: false;
                    id: chevronArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: view.toggleCard(card.parent.categoryId)
                }
                Basic.ToolTip.visible: chevronArea.containsMouse
                Basic.ToolTip.text: card.parent.expanded ? qsTr("collapse_category") : qsTr("expand_category")
                Basic.ToolTip.delay: 600
            }
        }
    }

    Component {
        id: itemRow
        Item {
            id: row
            readonly property bool compact: AppSettings.compactList.value
            readonly property bool isTrash: parent.type === "trash"
            readonly property bool hasFailure: parent.failure.length > 0
            height: texts.height + (compact ? 16 : 24)
            // The card goes on behind the rows, its border along their sides, and the rows' own
            // ground inside it; the last row closes the card and casts its faint shadow. As at its
            // top, the rounded rectangles run on under the clip.
            Item {
                width: parent.width
                height: parent.height
                clip: true
                layer.enabled: row.parent.isLast && view.premium
                layer.effect: Shadow { shadowColor: Qt.rgba(0, 0, 0, 0.05); shadowRadius: 4; offsetY: 2 }
                Rectangle {
                    y: -24
                    width: parent.width
                    height: parent.height + 24 + (row.parent.isLast ? 0 : 24)
                    radius: 12
                    color: view.cardSurface
                    border.width: 1
                    border.color: view.cardBorder(row.parent.categoryId)
                    Behavior on border.color { enabled: Look.animate; ColorAnimation { duration: 120 } }
                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: 1
                        radius: 11
                        color: view.premium ? Look.alpha(Theme.premiumGreenBase, 0.98) : Look.alpha(Theme.windowBackground, 0.5)
                        Rectangle {
                            anchors.fill: parent
                            visible: row.parent.selected
                            radius: parent.radius
                            color: Look.alpha(Theme.red, 0.05)
                        }
                    }
                }
            }
            // The card is hovered wherever the pointer is on it.
            HoverHandler {
                onHoveredChanged: {
                    if (hovered)
                        view.hoveredCategoryId = row.parent.categoryId
                    else if (view.hoveredCategoryId === row.parent.categoryId)
                        view.hoveredCategoryId = ""
                }
            }
            PressArea {
                anchors.fill: parent
                onClicked: view.manager.toggleSelection(row.parent.rowId)
            }
            SymbolIcon {
                id: check
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                size: 16
                symbol: row.parent.selected ? "checkmark.circle.fill" : "circle"
                color: row.parent.selected ? Theme.red : Look.alpha(Theme.secondary, 0.3)
            }
            Column {
                id: texts
                anchors.left: check.right
                anchors.leftMargin: 12
                anchors.right: sizeLabel.left
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: row.compact ? 2 : 4
                Text {
                    width: parent.width
                    text: row.parent.name
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                    color: Theme.primary
                    font.family: Theme.fontFamily
                    font.pixelSize: row.compact ? 13 : 15
                }
                Row {
                    visible: row.parent.dateText.length > 0
                    spacing: 4
                    Accessible.name: row.isTrash ? qsTr("trash_downloads_trash") : qsTr("trash_downloads_downloads")
                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: row.isTrash ? "trash" : "arrow.down.circle"
                        size: 10
                        color: Theme.secondary
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.parent.dateText
                        color: Theme.secondary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.captionSize - 1
                    }
                }
                // An entry younger than the Trash's minimum age: no card tick takes it.
                Row {
                    objectName: "belowMinimumAgeLine"
                    visible: row.parent.belowMinimumAgeText.length > 0
                    spacing: 4
                    width: parent.width
                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: row.parent.undated ? "questionmark.circle" : "clock"
                        size: 10
                        color: Theme.secondary
                    }
                    Text {
                        width: parent.width - 14
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.parent.belowMinimumAgeText
                        elide: Text.ElideRight
                        color: Theme.secondary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.captionSize - 1
                    }
                }
                // Why the last removal left this entry.
                Row {
                    objectName: "failureLine"
                    visible: row.hasFailure
                    spacing: 4
                    width: parent.width
                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "exclamationmark.triangle.fill"
                        size: 10
                        color: Theme.orange
                    }
                    Text {
                        width: parent.width - 14
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.parent.failure
                        elide: Text.ElideRight
                        color: Theme.orange
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.captionSize - 1
                    }
                }
            }
            Text {
                id: sizeLabel
                anchors.right: finder.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: row.parent.sizeText
                color: Theme.secondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.captionSize
            }
            CardFinderMagnifierButton {
                id: finder
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                clickAction: function () { view.manager.revealItem(row.parent.rowId) }
            }
            Rectangle {
                visible: !row.parent.isLast
                anchors.bottom: parent.bottom
                x: 44
                width: parent.width - 44
                height: 1
                color: Look.alpha(Theme.secondary, 0.12)
            }
        }
    }
}
