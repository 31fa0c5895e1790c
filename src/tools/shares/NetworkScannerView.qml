import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Shapes
import Sorvana.Ui
import Sorvana.Core
import Sorvana.Net
import Sorvana.Tools.Shares

// The network-share cleaner's screen over the window's NetworkScannerManager: the intro, the
// header with the suggestion, rescan and settings buttons, the filter bar, the five states
// (queued, scanning, no folder, cleanup complete, results), the results as one lazy list (the
// select-all row and the regular findings, then the trash, compatibility and duplicates cards),
// the selection bar, the folder panel that picks several folders, the trash confirmation, the
// error dialog and the settings popover. What decides the list lives in NetworkResultsModel.
Item {
    id: screen
    // Typed, so an object of another screen (the pane swaps routes) is never taken for it.
    property NetworkScannerManager manager: null
    // The main window's state (its scan queue), given by the detail pane when the screen is made.
    property QtObject windowState: null
    property QtObject queue: windowState ? windowState.toolScanQueue : null
    readonly property string toolItem: "networkScanner"
    readonly property string sessionKey: "networkscanner"
    readonly property bool premium: Look.premium
    readonly property bool transitions: Look.transitions
    readonly property color accent: AppSettings.appAccentColor.value === "AppGreen" ? Qt.rgba(0.12, 0.65, 0.25, 1) : Theme.accent
    readonly property color red: "#e5484d"
    readonly property color orange: "#ff9500"
    readonly property color teal: Qt.rgba(0, 0.65, 0.68, 1)
    readonly property color blue: "#007aff"
    property bool introDone: ToolIntroRules.hasSessionKey(sessionKey)
    property bool showingSettings: false
    property bool showIgnoredProtectedFolders: false
    property bool isVisible: false
    property string hoveredItemId: ""
    readonly property bool scanning: manager !== null && manager.isScanning
    readonly property bool queued: queue !== null && manager !== null && !manager.isScanning && queue.isQueued(toolItem)
    ToolIntroFace {
        id: introRule
        skipped: AppSettings.skipIntro_networkscanner.value === true; startedThisLaunch: screen.introDone
        hasScanned: screen.manager !== null && screen.manager.hasScanned; scanning: screen.scanning; queued: screen.queued
        onArrived: screen.handleAppear()
    }
    readonly property bool showIntro: introRule.showsIntro
    readonly property bool hasPath: manager !== null && manager.scannedPath !== undefined && manager.scannedPath !== null
    readonly property string state: queued ? "queued"
        : scanning ? "scanning"
        : (!hasPath && manager && manager.totalFreedSpace === 0) ? "noFolder"
        : (manager && manager.itemCount === 0 && hasPath) ? "complete" : "results"


    property alias results: results
    NetworkResultsModel { id: results; manager: screen.manager }

    function promptFolderSelection() { folderPanel.openPanel() }
    function cardSymbol(card) {
        if (card === "trash") return "trash.fill"
        if (card === "duplicates") return "doc.on.doc.fill"
        return "doc.badge.gearshape"
    }
    function startQueuedScan(urls) { if (manager) manager.startQueuedScan(queue, urls) }
    function startQueuedRescan() { if (manager) manager.startQueuedRescan(queue) }
    function cancelSearch() {
        if (!manager) return
        manager.cancelScan()
        if (queue) queue.cancel(toolItem)
    }
    function handleAppear() {
        isVisible = false
        appearTimer.restart()
        if (manager && introRule.startsScanOnArrival) {
            manager.logViewLine("prompt directory selection onAppear (skipIntro)")
            promptFolderSelection()
        }
    }
    Timer { id: appearTimer; interval: screen.transitions ? 80 : 0; onTriggered: screen.isVisible = true }

    DropdownHost { id: dropdowns }

    // The gear of the header, also the intro's header accessory. Each copy holds the settings
    // popover, anchored under it with its arrow pointing at it; the copy on screen opens it.
    Component {
        id: settingsButton
        HeaderButton {
            id: gear
            objectName: "settingsButton"
            readonly property bool inWindow: Window.window !== null
            symbol: "gearshape.fill"; tip: qsTr("network_scanner_settings_help")
            onClicked: Look.withTransitionPreference(() => screen.showingSettings = !screen.showingSettings)

            TransitionAwarePopup {
                id: settingsPopover
                objectName: "settingsPanel"
                // A popup opens only once its button is in a window.
                readonly property bool wanted: screen.showingSettings && gear.visible && gear.inWindow
                readonly property real arrowX: gear.width / 2 - x
                // Opened on the next turn, once the button and the popover are placed.
                function openIfWanted() { if (wanted && !visible) open() }
                onWantedChanged: wanted ? Qt.callLater(openIfWanted) : close()
                Component.onCompleted: if (wanted) Qt.callLater(openIfWanted)
                // A click outside closes it (one on the gear itself is the gear's toggle).
                closePolicy: Basic.Popup.CloseOnEscape | Basic.Popup.CloseOnPressOutsideParent
                onClosed: if (screen.showingSettings && gear.visible) Look.withTransitionPreference(() => screen.showingSettings = false)
                x: gear.width - width + 12
                y: gear.height + 14
                width: 360
                padding: 0
                background: Item {
                    // The arrow on the popover's top edge, under the gear.
                    Rectangle {
                        x: settingsPopover.arrowX - width / 2; y: -width / 2
                        width: 14; height: 14; rotation: 45
                        color: screen.premium ? Qt.rgba(20 / 255, 30 / 255, 25 / 255, 1) : Theme.windowBackground
                        border.color: Look.alpha(screen.accent, 0.25)
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: 14
                        color: screen.premium ? Qt.rgba(20 / 255, 30 / 255, 25 / 255, 1) : Theme.windowBackground
                        border.color: Look.alpha(screen.accent, 0.25)
                    }
                    // Covers the arrow's base where it meets the panel, so the two read as one shape.
                    Rectangle {
                        x: settingsPopover.arrowX - 9; y: 1; width: 18; height: 8
                        color: screen.premium ? Qt.rgba(20 / 255, 30 / 255, 25 / 255, 1) : Theme.windowBackground
                    }
                }
                contentItem: Loader {
                    active: settingsPopover.opened || settingsPopover.visible
                    sourceComponent: settingsContent
                    // As tall as the content, scrolling inside when the window is shorter.
                    readonly property real roomBelow: screen.height - gear.mapToItem(screen, 0, gear.height).y - 14 - 16
                    onLoaded: item.maxHeight = Qt.binding(() => roomBelow)
                }
            }
        }
    }

    ToolScreenFrame {
        anchors.fill: parent
        showsIntro: screen.showIntro
        backgroundGreen: Qt.rgba(0.12, 0.65, 0.25, 1)
        // The intro and the tool cross-fade on this screen's slow spring.
        crossFades: true
        intro: ToolIntroView {
            title: qsTr("network_scanner_title")
            sessionKey: screen.sessionKey
            description: qsTr("network_scanner_intro_description")
            icon: "network"
            color: screen.accent
            skipIntroSetting: AppSettings.skipIntro_networkscanner
            actionTitle: qsTr("network_scanner_choose_directories")
            headerAccessory: settingsButton
            onStarted: {
                screen.introDone = true
                screen.promptFolderSelection()
            }
        }

        Column {
            id: content
            anchors.fill: parent

            Column {
                id: headerBlock
                width: parent.width
                topPadding: 22; bottomPadding: 16; leftPadding: 30; rightPadding: 30
                spacing: 16
                z: 20
                opacity: screen.isVisible ? 1 : 0
                transform: Translate { y: screen.isVisible ? 0 : 20; Behavior on y { enabled: screen.transitions; NumberAnimation { duration: 500; easing.type: Easing.OutQuad } } }
                Behavior on opacity { enabled: screen.transitions; NumberAnimation { duration: 500; easing.type: Easing.OutQuad } }

                Item {
                    width: headerBlock.width - 60
                    height: Math.max(56, headerTexts.implicitHeight)
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 16
                        SymbolIcon {
                            objectName: "headerIcon"
                            anchors.verticalCenter: parent.verticalCenter; symbol: "network"; size: 48; color: screen.accent
                            layer.enabled: screen.premium
                            layer.effect: PremiumGlow { glowColor: screen.accent; active: screen.premium; glowRadius: 13; glowOpacity: 0.5 }
                        }
                        Column {
                            id: headerTexts
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 4
                            // One line: a longer title in another language is drawn smaller, down to three quarters.
                            Text {
                                width: headerBlock.width - 60 - 64 - 150
                                text: qsTr("network_scanner_title"); color: Theme.primary; font.pixelSize: Theme.largeTitleSize; font.weight: Font.Bold; font.family: Theme.roundedFontFamily
                                fontSizeMode: Text.HorizontalFit; minimumPixelSize: Math.round(Theme.largeTitleSize * 0.75); elide: Text.ElideRight
                            }
                            // A second line where a language needs one, never a cut sentence.
                            Text {
                                text: qsTr("network_scanner_intro_description"); color: Theme.secondary; font.pixelSize: Theme.subheadlineSize; font.family: Theme.roundedFontFamily
                                width: headerBlock.width - 60 - 64 - 150; wrapMode: Text.WordWrap; maximumLineCount: 2; elide: Text.ElideRight
                            }
                        }
                    }
                    Row {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        HeaderButton {
                            symbol: "lightbulb.fill"; symbolSize: 15; tip: qsTr("community_suggestion_title")
                            onClicked: Look.withTransitionPreference(() => suggestion.openFor(null))
                        }
                        HeaderButton {
                            objectName: "rescanButton"
                            visible: screen.hasPath && !screen.scanning
                            symbol: "arrow.triangle.2.circlepath"; tip: qsTr("network_scanner_rescan_help")
                            onClicked: screen.startQueuedRescan()
                        }
                        Loader { sourceComponent: settingsButton }
                    }
                }

                // The filter bar: back, sort, category, search.
                Row {
                    id: filterBar
                    objectName: "filterBar"
                    visible: screen.hasPath && !screen.scanning && screen.manager && screen.manager.itemCount > 0
                    spacing: 12
                    z: 100
                    Rectangle {
                        width: 28; height: 28; radius: 6
                        anchors.verticalCenter: parent.verticalCenter
                        color: screen.premium ? Qt.rgba(32 / 255, 54 / 255, 41 / 255, backHover.hovered ? 0.85 : 1) : Look.alpha(Theme.secondary, backHover.hovered ? 0.25 : 0.15)
                        border.color: Look.alpha(Theme.secondary, backHover.hovered ? 0.3 : 0.15)
                        SymbolIcon { anchors.centerIn: parent; symbol: "chevron.left"; size: 11; weight: Font.Bold; color: backHover.hovered ? Theme.primary : Theme.secondary }
                        HoverHandler { id: backHover; cursorShape: Qt.PointingHandCursor }
                        PressArea { anchors.fill: parent; onClicked: screen.manager.resetResults() }
                    }
                    PremiumPicker {
                        pickerId: "network_sort"; host: dropdowns; width: Math.max(140, fittingWidth); isOpaque: true; verticalPadding: 4
                        options: ["size", "name", "type"]
                        labelFor: (o) => results.sortLabel(o)
                        selection: results.selectedSort
                        onPicked: (o) => results.selectedSort = o
                    }
                    PremiumPicker {
                        pickerId: "network_type"; host: dropdowns; width: Math.max(190, fittingWidth); isOpaque: true; verticalPadding: 4
                        options: ["all", "junk", "cross_platform", "compatibility_metadata", "large", "duplicates"]
                        labelFor: (o) => results.categoryFilterLabel(o)
                        selection: results.selectedCategory
                        onPicked: (o) => results.selectedCategory = o
                    }
                    Rectangle {
                        width: Math.max(200, headerBlock.width - 60 - 28 - 140 - 190 - 48); height: 30; radius: 6
                        color: screen.premium ? Qt.rgba(26 / 255, 42 / 255, 33 / 255, 0.8) : Theme.controlBackground
                        border.color: Look.alpha(Theme.secondary, 0.15)
                        SymbolIcon { id: glass; x: 8; anchors.verticalCenter: parent.verticalCenter; symbol: "magnifyingglass"; size: 13; color: Theme.secondary }
                        Basic.TextField {
                            anchors.left: glass.right; anchors.leftMargin: 4; anchors.right: parent.right; anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            placeholderText: qsTr("network_scanner_search_placeholder")
                            placeholderTextColor: Theme.secondary
                            color: Theme.primary
                            background: null
                            text: results.searchQuery
                            onTextEdited: results.searchQuery = text
                        }
                    }
                }

                ToolHeaderDivider { width: headerBlock.width - 60; accent: screen.accent; plainColor: Theme.secondary; plainOpacity: 0.55 }
            }

            ToolContentArea {
                id: stateArea
                width: parent.width
                height: content.height - headerBlock.height
                shown: screen.isVisible
                animated: screen.transitions

                QueuedToolWaitingView {
                    anchors.centerIn: parent
                    visible: screen.state === "queued"
                    item: screen.toolItem
                    queue: screen.queue
                }

                // Scan progress.
                Column {
                    objectName: "progressPanel"
                    anchors.centerIn: parent
                    width: parent.width
                    visible: screen.state === "scanning"
                    spacing: 8
                    PremiumLoadingSpinner { anchors.horizontalCenter: parent.horizontalCenter; size: 40; lineWidth: 4; tint: screen.accent; isAnimating: parent.visible }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter; topPadding: 10
                        text: qsTr("network_scanner_searching"); color: Theme.primary; font.pixelSize: Theme.title2Size; font.weight: Font.Bold
                    }
                    Text {
                        visible: screen.manager && screen.manager.currentScanPath.length > 0
                        x: 40; width: parent.width - 80; horizontalAlignment: Text.AlignHCenter
                        text: screen.manager ? screen.manager.currentScanPath : ""; color: Theme.secondary; elide: Text.ElideMiddle
                    }
                    Text {
                        readonly property int done: screen.manager ? screen.manager.completedScanRoots.length : 0
                        readonly property int late: screen.manager ? screen.manager.timedOutScanRoots.length : 0
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: done > 0 || late > 0
                        text: Strings.format(qsTr(Strings.countKey("network_scanner_roots_progress_format", done)), [done, late])
                        color: late > 0 ? screen.orange : Theme.secondary; font.pixelSize: Theme.captionSize
                    }
                    Column {
                        objectName: "scanMetricsRows"
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 6
                        Row {
                            anchors.horizontalCenter: parent.horizontalCenter; spacing: 6
                            SymbolIcon { width: 24; height: 24; symbol: "speedometer"; size: 16; color: screen.accent }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: screen.manager ? Strings.format(qsTr(Strings.countKey("network_scanner_analysis_rate_format", screen.manager.scannedItemCount)), [screen.manager.scanRateString, screen.manager.scannedItemCount]) : ""
                                color: Theme.secondary; font.pixelSize: Theme.bodySize
                            }
                        }
                        Row {
                            anchors.horizontalCenter: parent.horizontalCenter; spacing: 6
                            SymbolIcon { width: 24; height: 24; symbol: "clock"; size: 14; color: Theme.secondary }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: screen.manager ? Strings.format(qsTr("network_scanner_server_wait_format"), [screen.manager.scanWaitString]) : ""
                                color: Theme.secondary; font.pixelSize: Theme.captionSize
                            }
                        }
                    }
                    Item {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: cancelSearch.width; height: cancelSearch.height + 10
                        ModernButton {
                            id: cancelSearch
                            objectName: "cancelSearchButton"
                            y: 10
                            text: qsTr("network_scanner_cancel_search"); color: screen.red
                            onClicked: screen.cancelSearch()
                        }
                    }
                }

                // No folder chosen yet, or nothing left to list.
                Column {
                    objectName: "emptyState"
                    anchors.centerIn: parent
                    width: parent.width
                    visible: screen.state === "noFolder" || screen.state === "complete"
                    readonly property bool complete: screen.state === "complete"
                    readonly property bool freed: screen.manager !== null && screen.manager.totalFreedSpace >= 1
                    spacing: 16
                    SymbolIcon {
                        anchors.horizontalCenter: parent.horizontalCenter; symbol: parent.complete ? "sparkles" : "network"; size: 64; color: Look.alpha(screen.accent, 0.8)
                        layer.enabled: screen.premium
                        layer.effect: PremiumGlow { glowColor: screen.accent; active: screen.premium; glowRadius: 20; glowOpacity: 0.3 }
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: !parent.complete ? qsTr("network_scanner_no_disk_title") : parent.freed ? qsTr("network_scanner_cleanup_complete") : qsTr("network_scanner_folder_clean")
                        color: Theme.primary; font.pixelSize: Theme.title2Size; font.weight: Font.Bold
                    }
                    Text {
                        x: 40; width: parent.width - 80; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.WordWrap
                        text: !parent.complete ? qsTr("network_scanner_no_disk_description")
                            : parent.freed ? Strings.format(qsTr("network_scanner_freed_format"), [Strings.byteCount(screen.manager.totalFreedSpace)])
                            : qsTr("network_scanner_no_junk_found")
                        color: Theme.secondary
                    }
                    Rectangle {
                        readonly property var report: screen.manager ? screen.manager.lastCleanupReport : undefined
                        visible: parent.complete && report !== undefined && report !== null
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: summaryLines.width + 24; height: summaryLines.height + 24; radius: 8
                        color: screen.premium ? Qt.rgba(32 / 255, 54 / 255, 41 / 255, 0.92) : Look.alpha(Theme.primary, 0.05)
                        CleanupSummary { id: summaryLines; anchors.centerIn: parent; report: parent.report }
                    }
                    Item {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: selectFolder.width; height: selectFolder.height + 10
                        ModernButton {
                            id: selectFolder
                            objectName: "selectFolderButton"
                            y: 10
                            text: qsTr("network_scanner_select_folder"); color: screen.accent
                            onClicked: screen.promptFolderSelection()
                        }
                    }
                }

                // Results and the selection bar.
                Item {
                    anchors.fill: parent
                    visible: screen.state === "results"
                    ListView {
                        id: list
                        objectName: "resultsList"
                        anchors.fill: parent
                        anchors.leftMargin: 16; anchors.rightMargin: 16
                        anchors.bottomMargin: selectionBar.height
                        topMargin: 8; bottomMargin: 8
                        clip: true
                        // Every row leaves its own space below it (8 between sections, the cards' insets
                        // and spacings inside them), so a card's frame runs unbroken past its rows.
                        spacing: 0
                        cacheBuffer: 400
                        model: results
                        Basic.ScrollBar.vertical: Basic.ScrollBar { policy: Basic.ScrollBar.AlwaysOn }
                        layer.enabled: true
                        layer.effect: EdgeFadeMask { fadeTop: true; fadeBottom: true }
                        delegate: Item {
                            id: slot
                            required property string kind
                            required property string card
                            required property int count
                            required property bool selected
                            required property bool cardFirst
                            required property bool cardLast
                            required property int gapAfter
                            required property var model
                            readonly property bool inCard: card !== ""
                            width: ListView.view.width - 12
                            height: Math.ceil((cardFirst ? 10 : 0) + rowLoader.height + (cardLast ? 10 : 0)) + gapAfter
                            // This row's stretch of its card's frame: the top with its corners, the sides,
                            // or the bottom with its corners.
                            Item {
                                visible: slot.inCard
                                width: parent.width
                                height: parent.height - (slot.cardLast ? slot.gapAfter : 0)
                                clip: true
                                Rectangle {
                                    width: parent.width
                                    y: slot.cardFirst ? 0 : -20
                                    height: parent.height + (slot.cardFirst ? 0 : 20) + (slot.cardLast ? 0 : 20)
                                    radius: 12
                                    color: screen.premium ? Qt.rgba(26 / 255, 42 / 255, 33 / 255, 0.7) : "transparent"
                                    border.width: 1
                                    border.color: slot.card === "trash" ? Look.alpha(screen.orange, 0.3)
                                        : slot.card === "compatibility" ? Look.alpha(screen.teal, 0.3) : Look.alpha(screen.blue, 0.28)
                                }
                            }
                            Loader {
                                id: rowLoader
                                readonly property string kind: slot.kind
                                readonly property string card: slot.card
                                readonly property int count: slot.count
                                readonly property var model: slot.model
                                x: slot.inCard ? 10 : 0
                                y: slot.cardFirst ? 10 : 0
                                width: parent.width - (slot.inCard ? 20 : 0)
                                sourceComponent: kind === "selectAll" ? selectAllRow : kind === "cardHeader" ? cardHeader
                                                 : kind === "groupHeading" ? groupHeading : card === "trash" ? trashRow : resultRow
                            }
                        }
                    }
                    Component {
                        id: selectAllRow
                        Rectangle {
                            height: selectAllLine.height + 16; radius: 8
                            color: screen.premium ? Qt.rgba(20 / 255, 30 / 255, 25 / 255, 1) : "transparent"
                            Row {
                                id: selectAllLine
                                x: 16; anchors.verticalCenter: parent.verticalCenter; spacing: 8
                                SymbolIcon {
                                    objectName: "selectAllControl"
                                    symbol: results.regularAllSelected ? "checkmark.circle.fill" : "circle"; size: 18
                                    color: results.regularAllSelected ? screen.accent : Theme.secondary
                                    PressArea { anchors.fill: parent; anchors.margins: -4; onClicked: results.toggleSelectAll() }
                                }
                                Text { anchors.verticalCenter: parent.verticalCenter; text: qsTr("network_scanner_select_all"); color: Theme.secondary; font.pixelSize: Theme.subheadlineSize }
                            }
                        }
                    }
                    Component {
                        id: cardHeader
                        Item {
                            id: headerRow
                            readonly property string card: parent ? parent.card : ""
                            readonly property int count: parent ? parent.count : 0
                            readonly property bool duplicates: card === "duplicates"
                            readonly property color tint: card === "trash" ? screen.orange : card === "compatibility" ? screen.teal : screen.blue
                            height: Math.max(34, headerTexts.height)
                            // The duplicates card's whole header unfolds and folds its groups.
                            PressArea {
                                objectName: "duplicatesHeader"
                                anchors.fill: parent
                                enabled: headerRow.duplicates
                                onClicked: Look.withTransitionPreference(() => results.duplicatesExpanded = !results.duplicatesExpanded)
                            }
                            SymbolIcon {
                                id: cardSymbol
                                x: 2; anchors.verticalCenter: parent.verticalCenter
                                symbol: screen.cardSymbol(headerRow.card)
                                size: 20; color: headerRow.tint
                            }
                            Column {
                                id: headerTexts
                                anchors.left: cardSymbol.right; anchors.leftMargin: headerRow.duplicates ? 8 : 10
                                anchors.right: cardControls.left; anchors.rightMargin: 10
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 2
                                Text {
                                    text: headerRow.card === "trash" ? qsTr("network_scanner_trash_title") : headerRow.card === "compatibility" ? qsTr("network_category_compatibility_metadata") : qsTr("network_category_duplicates")
                                    color: Theme.primary; font.pixelSize: Theme.headlineSize; font.weight: Font.DemiBold
                                }
                                Text {
                                    width: parent.width; elide: Text.ElideRight
                                    text: headerRow.card === "trash" ? qsTr("network_scanner_trash_desc") : headerRow.card === "compatibility" ? qsTr("network_scanner_cross_platform_desc") : qsTr("network_scanner_possible_duplicates_desc")
                                    color: Theme.secondary; font.pixelSize: Theme.captionSize
                                }
                            }
                            Row {
                                id: cardControls
                                anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
                                spacing: 10
                                ModernButton {
                                    objectName: "emptyTrashButton"
                                    visible: headerRow.card === "trash"
                                    text: qsTr("network_scanner_trash_clear_button"); color: screen.orange
                                    enabled: screen.manager && !screen.manager.isCleaning
                                    onClicked: screen.manager.showTrashConfirmation = true
                                }
                                Text {
                                    visible: headerRow.duplicates; anchors.verticalCenter: parent.verticalCenter
                                    text: String(headerRow.count); color: Theme.secondary; font.pixelSize: Theme.captionSize
                                }
                                Rectangle {
                                    objectName: "duplicatesToggle"
                                    visible: headerRow.duplicates
                                    width: 34; height: 34; radius: 17
                                    color: screen.premium ? Qt.rgba(26 / 255, 42 / 255, 33 / 255, 1) : Look.alpha(Theme.secondary, 0.14)
                                    border.color: Look.alpha(Theme.secondary, 0.16)
                                    SymbolIcon { anchors.centerIn: parent; symbol: results.duplicatesExpanded ? "chevron.up" : "chevron.down"; size: 11; weight: Font.DemiBold; color: Theme.secondary }
                                }
                            }
                        }
                    }
                    Component {
                        id: groupHeading
                        Text {
                            objectName: "duplicateGroupHeading"
                            readonly property int count: parent ? parent.count : 0
                            // One copy left once the other went: "(1 file)", as every count reads.
                            text: Strings.format(qsTr(Strings.countKey("network_scanner_duplicate_group_format", count)), [count])
                            color: Theme.secondary; font.pixelSize: Theme.captionSize; font.weight: Font.DemiBold
                        }
                    }
                    // One share trash folder in the trash card.
                    Component {
                        id: trashRow
                        Rectangle {
                            id: trash
                            readonly property var m: parent ? parent.model : null
                            height: trashTexts.height + 18
                            radius: 10
                            color: screen.premium ? Qt.rgba(20 / 255, 30 / 255, 25 / 255, 1) : "transparent"
                            SymbolIcon {
                                id: driveSymbol
                                x: 12; anchors.verticalCenter: parent.verticalCenter
                                symbol: "externaldrive.fill"; size: 18; color: screen.orange
                            }
                            Column {
                                id: trashTexts
                                anchors.left: driveSymbol.right; anchors.leftMargin: 10
                                anchors.right: trashSize.left; anchors.rightMargin: 10
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 3
                                Text {
                                    width: parent.width; elide: Text.ElideMiddle
                                    text: trash.m && trash.m.detail ? trash.m.detail[0] : ""
                                    color: Theme.primary; font.pixelSize: Theme.subheadlineSize; font.weight: Font.DemiBold
                                }
                                Text { width: parent.width; text: trash.m ? trash.m.path : ""; elide: Text.ElideLeft; color: Theme.secondary; font.pixelSize: Theme.captionSize }
                                Text {
                                    text: trash.m && trash.m.detail ? trash.m.detail[1] : ""
                                    color: Theme.secondary; font.pixelSize: 10
                                }
                            }
                            Text {
                                id: trashSize
                                anchors.right: trashButtons.left; anchors.rightMargin: 10; anchors.verticalCenter: parent.verticalCenter
                                text: trash.m ? trash.m.sizeText : ""; color: Theme.secondary; font.pixelSize: Theme.subheadlineSize; font.weight: Font.DemiBold
                            }
                            Row {
                                id: trashButtons
                                anchors.right: parent.right; anchors.rightMargin: 12; anchors.verticalCenter: parent.verticalCenter
                                spacing: 2
                                CardFinderMagnifierButton { clickAction: function () { screen.manager.revealInFileManager(trash.m.path) } }
                                ItemWarningReportButton { clickAction: function () { suggestion.openFor({ name: trash.m.name, path: trash.m.path }) } }
                            }
                        }
                    }
                    Component {
                        id: resultRow
                        Rectangle {
                            id: row
                            readonly property var m: parent ? parent.model : null
                            readonly property bool hovered: rowHover.hovered
                            readonly property bool hoverLit: screen.hoveredItemId !== "" && row.m !== null && screen.hoveredItemId === row.m.itemId && screen.transitions
                            height: rowTexts.height + 24
                            radius: 12
                            // The premium look's row: a dark surface with a fine edge that lights up green
                            // under the pointer; the system look's row is clear.
                            color: screen.premium ? Qt.rgba(20 / 255, 30 / 255, 25 / 255, 1) : "transparent"
                            border.width: screen.premium ? 1 : 0
                            border.color: hoverLit ? Qt.rgba(0.15, 0.75, 0.3, 0.5) : Look.alpha(Theme.secondary, 0.12)
                            Behavior on border.color { enabled: screen.transitions; ColorAnimation { duration: 120; easing.type: Easing.InOutQuad } }
                            HoverHandler { id: rowHover; onHoveredChanged: if (hovered) screen.hoveredItemId = row.m.itemId; else if (screen.hoveredItemId === row.m.itemId) screen.hoveredItemId = "" }
                            SymbolIcon {
                                id: check
                                x: 16; anchors.verticalCenter: parent.verticalCenter
                                symbol: row.m && row.m.selected ? "checkmark.circle.fill" : "circle"; size: 18
                                color: row.m && row.m.selected ? screen.accent : Theme.secondary
                                PressArea { anchors.fill: parent; anchors.margins: -4; onClicked: screen.manager.toggleSelection(row.m.itemId) }
                            }
                            SymbolIcon {
                                id: catSymbol
                                anchors.left: check.right; anchors.leftMargin: 10
                                anchors.verticalCenter: parent.verticalCenter
                                width: 32
                                symbol: row.m ? row.m.symbol : ""; size: 24
                                color: row.m ? row.m.tint : Theme.secondary
                            }
                            Column {
                                id: rowTexts
                                anchors.left: catSymbol.right; anchors.leftMargin: 8
                                anchors.right: sizeText.left; anchors.rightMargin: 12
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 4
                                Row {
                                    spacing: 8
                                    width: parent.width
                                    Text {
                                        width: Math.min(implicitWidth, rowTexts.width - badge.width - keep.width - 16)
                                        text: row.m ? row.m.name : ""
                                        elide: Text.ElideMiddle; color: Theme.primary; font.pixelSize: Theme.headlineSize; font.weight: Font.DemiBold; font.family: Theme.roundedFontFamily
                                    }
                                    Rectangle {
                                        id: badge
                                        width: badgeText.width + 12; height: badgeText.height + 4; radius: 4
                                        anchors.verticalCenter: parent.verticalCenter
                                        color: Look.alpha(row.m ? row.m.tint : "gray", 0.2)
                                        Text { id: badgeText; anchors.centerIn: parent; text: row.m ? row.m.categoryTitle : ""; color: row.m ? row.m.tint : Theme.secondary; font.pixelSize: 10; font.weight: Font.Bold }
                                    }
                                    Rectangle {
                                        id: keep
                                        visible: row.m !== null && row.m.keep === true
                                        width: visible ? keepText.width + 12 : 0; height: keepText.height + 4; radius: 4
                                        anchors.verticalCenter: parent.verticalCenter
                                        color: Look.alpha(screen.accent, 0.18)
                                        Text { id: keepText; anchors.centerIn: parent; text: qsTr("network_scanner_keep_recommended"); color: screen.accent; font.pixelSize: 10; font.weight: Font.Bold }
                                    }
                                }
                                Text { width: parent.width; text: row.m ? row.m.path : ""; elide: Text.ElideLeft; color: Theme.secondary; font.pixelSize: Theme.captionSize }
                                Text {
                                    visible: text.length > 0
                                    text: row.m ? row.m.modifiedText : ""
                                    color: Theme.secondary; font.pixelSize: 10
                                }
                            }
                            Text {
                                id: sizeText
                                anchors.right: rowButtons.left; anchors.rightMargin: 10; anchors.verticalCenter: parent.verticalCenter
                                text: row.m ? row.m.sizeText : ""; color: Theme.secondary; font.pixelSize: Theme.subheadlineSize; font.weight: Font.Bold
                            }
                            Row {
                                id: rowButtons
                                anchors.right: parent.right; anchors.rightMargin: 12; anchors.verticalCenter: parent.verticalCenter
                                spacing: 2
                                CardFinderMagnifierButton { clickAction: function () { screen.manager.revealInFileManager(row.m.path) } }
                                ItemWarningReportButton { clickAction: function () { suggestion.openFor({ name: row.m.name, path: row.m.path }) } }
                            }
                        }
                    }

                    Rectangle {
                        id: selectionBar
                        objectName: "selectionBar"
                        anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: parent.bottom
                        height: Math.max(80, summaryColumn.height + 32)
                        color: screen.premium ? Qt.rgba(20 / 255, 30 / 255, 25 / 255, 0.9) : Look.alpha(Theme.windowBackground, 0.8)
                        readonly property bool hasSelection: screen.manager !== null && screen.manager.selectedSize >= 1
                        readonly property bool busy: screen.manager !== null && screen.manager.isCleaning
                        Rectangle { width: parent.width; height: 1; color: Look.alpha(screen.premium ? screen.accent : "gray", 0.2) }
                        Column {
                            id: summaryColumn
                            anchors.left: parent.left; anchors.leftMargin: 16; anchors.verticalCenter: parent.verticalCenter
                            spacing: 4
                            readonly property var report: screen.manager ? screen.manager.lastCleanupReport : undefined
                            Text { text: qsTr("network_scanner_selected_label"); color: Theme.secondary; font.pixelSize: 12 }
                            Text {
                                readonly property int n: screen.manager ? screen.manager.selectedItemCount : 0
                                text: Strings.format(qsTr("network_scanner_selected_files_format"),
                                      [n, qsTr(Strings.countPairKey(n, "network_scanner_file_singular", "network_scanner_file_plural")),
                                       Strings.byteCount(screen.manager ? screen.manager.selectedSize : 0)])
                                color: Theme.primary; font.pixelSize: Theme.title2Size; font.weight: Font.Bold
                            }
                            Text {
                                visible: summaryColumn.report !== undefined && summaryColumn.report !== null
                                text: visible ? Strings.format(qsTr(Strings.countKey("network_scanner_report_format", summaryColumn.report.itemCount)), [summaryColumn.report.itemCount, Strings.byteCount(summaryColumn.report.freedBytes)]) : ""
                                color: screen.accent; font.pixelSize: Theme.captionSize
                            }
                            Text {
                                visible: summaryColumn.report !== undefined && summaryColumn.report !== null
                                         && (summaryColumn.report.failedCount > 0 || summaryColumn.report.skippedCount > 0)
                                text: visible ? Strings.format(qsTr(Strings.countKey("network_scanner_report_issues_format", summaryColumn.report.failedCount + summaryColumn.report.skippedCount)), [summaryColumn.report.failedCount + summaryColumn.report.skippedCount]) : ""
                                color: screen.orange; font.pixelSize: 11
                            }
                        }
                        Row {
                            anchors.right: parent.right; anchors.rightMargin: 16; anchors.verticalCenter: parent.verticalCenter
                            spacing: 12
                            PremiumSecondaryActionButton {
                                text: qsTr("deselect_all"); symbol: "xmark.circle"
                                enabled: selectionBar.hasSelection && !selectionBar.busy
                                onClicked: screen.manager.deselectAll()
                            }
                            // The delete control: a red capsule that grows a little under the pointer, with a
                            // red shadow that deepens then (and a glow in the premium look); grey and flat
                            // while nothing of any size is selected.
                            Item {
                                id: deleteControl
                                objectName: "deleteControl"
                                readonly property bool active: selectionBar.hasSelection
                                readonly property bool hoverShown: active && deleteHover.hovered
                                width: deleteRow.width + 48; height: deleteRow.height + 20
                                scale: hoverShown ? 1.035 : 1
                                Behavior on scale { enabled: screen.transitions; Spring { response: 0.3; dampingFraction: 0.82 } }
                                enabled: active && !selectionBar.busy
                                Item {
                                    anchors.fill: parent
                                    layer.enabled: true
                                    layer.effect: PremiumGlow { glowColor: screen.red; active: screen.premium && deleteControl.hoverShown; glowRadius: 8; glowOpacity: 0.22 }
                                    Rectangle {
                                        anchors.fill: parent
                                        radius: height / 2
                                        color: deleteControl.active ? screen.red : Look.alpha(Theme.secondary, 0.5)
                                        layer.enabled: true
                                        layer.effect: Shadow {
                                            shadowColor: deleteControl.active ? Look.alpha(screen.red, 0.3) : "transparent"
                                            shadowRadius: deleteControl.hoverShown ? 9 : 4
                                            offsetY: deleteControl.hoverShown ? 3 : 2
                                            Behavior on shadowRadius { enabled: screen.transitions; Spring { response: 0.3; dampingFraction: 0.82 } }
                                            Behavior on offsetY { enabled: screen.transitions; Spring { response: 0.3; dampingFraction: 0.82 } }
                                        }
                                    }
                                }
                                Row {
                                    id: deleteRow
                                    anchors.centerIn: parent
                                    spacing: 6
                                    PremiumLoadingSpinner { visible: selectionBar.busy; size: 16; lineWidth: 2.4; tint: "white"; anchors.verticalCenter: parent.verticalCenter }
                                    Text {
                                        text: Strings.format(qsTr("network_scanner_delete_format"), [Strings.byteCount(screen.manager ? screen.manager.selectedSize : 0)])
                                        color: "white"; font.pixelSize: Theme.bodySize; font.weight: Font.Medium; font.family: Theme.roundedFontFamily
                                        anchors.verticalCenter: parent.verticalCenter
                                    }
                                }
                                HoverHandler { id: deleteHover }
                                PressArea { anchors.fill: parent; enabled: deleteControl.enabled; onClicked: screen.manager.deleteSelected() }
                            }
                        }
                    }
                }
            }
        }
    }

    // The popover's content: the six scanner options and the protected folders the last scan left out.
    Component {
        id: settingsContent
        Flickable {
            property real maxHeight: 600
            implicitWidth: 360
            implicitHeight: Math.min(settingsColumn.height + 2 * settingsColumn.x, maxHeight)
            clip: true
            contentHeight: settingsColumn.height + 2 * settingsColumn.x
            boundsBehavior: Flickable.StopAtBounds
            Basic.ScrollBar.vertical: Basic.ScrollBar {}
            Column {
                id: settingsColumn
                x: screen.premium ? 18 : 14; y: x
                width: 360 - 2 * x
                spacing: 14
                Row {
                    spacing: 10
                    Rectangle {
                        width: 34; height: 34; radius: 17
                        color: screen.premium ? Qt.rgba(26 / 255, 42 / 255, 33 / 255, 1) : screen.accent
                        border.color: Look.alpha(screen.accent, 0.22)
                        SymbolIcon { anchors.centerIn: parent; symbol: "network"; size: 16; weight: Font.DemiBold; color: screen.premium ? screen.accent : "white" }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        Text { text: qsTr("network_scanner_settings_title"); color: Theme.primary; font.pixelSize: Theme.headlineSize; font.weight: Font.DemiBold }
                        Text { text: qsTr("network_scanner_settings_subtitle"); color: Theme.secondary; font.pixelSize: Theme.captionSize }
                    }
                }
                Column {
                    width: parent.width
                    spacing: 8
                    SettingsRow { rowSymbol: "lock.shield.fill"; title: qsTr("network_scanner_ignore_sensitive"); detail: qsTr("network_scanner_ignore_sensitive_desc"); storage: AppSettings.networkScannerIgnoreSensitiveFolders }
                    SettingsRow { rowSymbol: "pc"; title: qsTr("network_scanner_cross_platform"); detail: qsTr("network_scanner_cross_platform_desc"); storage: AppSettings.networkScannerDetectCrossPlatformJunk }
                    SettingsRow { rowSymbol: "folder.badge.gearshape"; title: qsTr("network_scanner_separate_path_extension"); detail: qsTr("network_scanner_separate_path_extension_desc"); storage: AppSettings.networkScannerSeparatePathExtension }
                    SettingsRow {
                        z: dropdowns.openDropdown === "network_comparison_method" ? 10000 : 0
                        rowSymbol: "doc.on.doc"; title: qsTr("network_scanner_comparison_method"); detail: qsTr("network_scanner_comparison_method_desc")
                        control: PremiumPicker {
                            pickerId: "network_comparison_method"; host: dropdowns; width: Math.max(118, fittingWidth); isOpaque: true; verticalPadding: 6
                            options: ["fast", "precise"]
                            labelFor: (o) => results.comparisonLabel(o)
                            selection: AppSettings.networkScannerDuplicateComparison.value
                            onPicked: (o) => AppSettings.networkScannerDuplicateComparison.value = o
                        }
                    }
                    SettingsRow { rowSymbol: "link.badge.plus"; title: qsTr("network_scanner_skip_symlinks"); detail: qsTr("network_scanner_skip_symlinks_desc"); storage: AppSettings.networkScannerSkipSymlinks }
                    SettingsRow { rowSymbol: "doc.text.magnifyingglass"; title: qsTr("network_scanner_final_report"); detail: qsTr("network_scanner_final_report_desc"); storage: AppSettings.networkScannerFinalReport }
                    Rectangle {
                        readonly property var folders: screen.manager ? screen.manager.ignoredProtectedFolders : []
                        visible: folders.length > 0
                        width: parent.width; height: protectedColumn.height + 20; radius: 8
                        color: screen.premium ? Qt.rgba(26 / 255, 42 / 255, 33 / 255, 1) : Theme.controlBackground
                        Column {
                            id: protectedColumn
                            x: 10; y: 10; width: parent.width - 20; spacing: 8
                            Item {
                                width: parent.width; height: 20
                                SymbolIcon { id: lock; anchors.verticalCenter: parent.verticalCenter; symbol: "lock.shield.fill"; size: 14; color: screen.orange }
                                Text { anchors.left: lock.right; anchors.leftMargin: 8; anchors.verticalCenter: parent.verticalCenter; text: Strings.format(qsTr(Strings.countKey("network_scanner_protected_ignored_format", protectedColumn.parent.folders.length)), [protectedColumn.parent.folders.length]); color: Theme.primary; font.pixelSize: 13; font.weight: Font.DemiBold }
                                SymbolIcon { anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; symbol: screen.showIgnoredProtectedFolders ? "chevron.up" : "chevron.down"; size: Theme.captionSize; weight: Font.DemiBold; color: Theme.secondary }
                                PressArea { anchors.fill: parent; onClicked: screen.showIgnoredProtectedFolders = !screen.showIgnoredProtectedFolders }
                            }
                            // The folders, at most 130 high and scrolling beyond; unfolding springs open with transitions on.
                            Item {
                                objectName: "protectedFolderList"
                                width: parent.width
                                height: screen.showIgnoredProtectedFolders ? Math.min(130, folderList.contentHeight) : 0
                                visible: height > 0
                                clip: true
                                Behavior on height { enabled: screen.transitions; Spring { response: 0.3; dampingFraction: 0.9 } }
                                ListView {
                                    id: folderList
                                    width: parent.width; height: Math.min(130, contentHeight); spacing: 4
                                    boundsBehavior: Flickable.StopAtBounds
                                    model: protectedColumn.parent.folders
                                    Basic.ScrollBar.vertical: Basic.ScrollBar { policy: folderList.contentHeight > 130 ? Basic.ScrollBar.AlwaysOn : Basic.ScrollBar.AsNeeded }
                                    delegate: Text { required property string modelData; width: ListView.view.width - 8; text: modelData; elide: Text.ElideMiddle; color: Theme.secondary; font.pixelSize: 10; font.family: "monospace" }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // The folder panel: several folders at once, starting in GVfs's mount folder (else /mnt).
    ShareFolderPanel {
        id: folderPanel
        z: 900
        anchors.fill: parent
        manager: screen.manager
        accent: screen.accent
        onChosen: (urls) => screen.startQueuedScan(urls)
    }

    // Error dialog: the invalid choice, or the engine's message about an unreachable share. It
    // scales in from 0.96 as it fades in (transitions on); clicks beside the card are swallowed.
    SheetLayer {
        id: errorOverlay
        objectName: "errorDialog"
        readonly property bool wanted: screen.manager !== null && (screen.manager.showInvalidDirectoryAlert || (screen.manager.scanErrorMessage !== undefined && screen.manager.scanErrorMessage !== null))
        holds: wanted
        defaultControl: errorOk
        onEscapePressed: screen.manager.dismissScanError()
        z: 100
        opacity: wanted ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { enabled: screen.transitions; NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }
        dimColor: Qt.rgba(0, 0, 0, 0.42)
        Rectangle {
            id: errorCard
            anchors.centerIn: parent
            width: 480; height: errorColumn.height + 64; radius: 22
            scale: errorOverlay.wanted ? 1 : 0.96
            Behavior on scale { enabled: screen.transitions; NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }
            color: screen.premium ? Qt.rgba(26 / 255, 42 / 255, 33 / 255, 1) : Theme.windowBackground
            layer.enabled: true
            layer.effect: Shadow { shadowColor: Qt.rgba(0, 0, 0, 0.4); shadowRadius: 32; offsetY: 16 }
            Column {
                id: errorColumn
                readonly property bool engine: screen.manager && screen.manager.scanErrorMessage !== undefined && screen.manager.scanErrorMessage !== null
                anchors.centerIn: parent; width: parent.width - 64; spacing: 22
                Item {
                    objectName: "errorBadge"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 98; height: 98
                    // A rounded square filled from its top-leading corner to its bottom-trailing one,
                    // glowing green where effects are on.
                    layer.enabled: true
                    layer.effect: PremiumGlow { glowColor: Qt.rgba(0.2, 0.95, 0.35, 1); active: true; glowRadius: 18; glowOpacity: 0.5 }
                    Shape {
                        anchors.fill: parent
                        ShapePath {
                            strokeWidth: -1
                            fillGradient: LinearGradient {
                                x1: 0; y1: 0; x2: 98; y2: 98
                                GradientStop { position: 0; color: Qt.rgba(0.38, 1, 0.27, 1) }
                                GradientStop { position: 1; color: Qt.rgba(0, 0.72, 0.32, 1) }
                            }
                            startX: 18; startY: 0
                            PathLine { x: 80; y: 0 }
                            PathArc { x: 98; y: 18; radiusX: 18; radiusY: 18 }
                            PathLine { x: 98; y: 80 }
                            PathArc { x: 80; y: 98; radiusX: 18; radiusY: 18 }
                            PathLine { x: 18; y: 98 }
                            PathArc { x: 0; y: 80; radiusX: 18; radiusY: 18 }
                            PathLine { x: 0; y: 18 }
                            PathArc { x: 18; y: 0; radiusX: 18; radiusY: 18 }
                        }
                    }
                    SymbolIcon { anchors.centerIn: parent; symbol: "sparkles"; size: 48; weight: Font.DemiBold; color: "white" }
                }
                Column {
                    width: parent.width; spacing: 12
                    Text { width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.WordWrap; text: errorColumn.engine ? qsTr("network_scanner_access_error_title") : qsTr("network_scanner_invalid_directory_title"); color: Theme.primary; font.pixelSize: 24; font.weight: Font.Bold }
                    Text { width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.WordWrap; text: errorColumn.engine ? screen.manager.scanErrorMessage : qsTr("network_scanner_invalid_directory_message"); color: Look.alpha(Theme.primary, 0.9); font.pixelSize: 16; font.weight: Font.DemiBold }
                }
                ModernButton { id: errorOk; objectName: "errorOkButton"; anchors.horizontalCenter: parent.horizontalCenter; text: qsTr("ok"); color: screen.accent; onClicked: screen.manager.dismissScanError() }
            }
        }
    }

    // Confirmation before the share trash folders are emptied, drawn in the premium look: it
    // scales in from 0.94 as it fades in (transitions on); a click beside the panel cancels. What
    // is emptied is gone for good: no key empties (Return does not press the button, Space or a
    // click does), the first control (Cancel) has the focus as it shows, Escape cancels.
    SheetLayer {
        id: trashOverlay
        objectName: "trashConfirmation"
        readonly property bool wanted: screen.manager !== null && screen.manager.showTrashConfirmation && screen.premium
        z: 1000
        opacity: wanted ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { enabled: screen.transitions; NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }
        holds: wanted
        onEscapePressed: screen.manager.showTrashConfirmation = false
        onBackdropClicked: screen.manager.showTrashConfirmation = false
        dimColor: Qt.rgba(0, 0, 0, 0.48)
        Item {
            id: trashPanel
            anchors.centerIn: parent
            width: 430; height: trashColumn.height + 44
            scale: trashOverlay.wanted ? 1 : 0.94
            Behavior on scale { enabled: screen.transitions; NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }
            layer.enabled: true
            layer.effect: Shadow { shadowColor: Qt.rgba(0, 0, 0, 0.35); shadowRadius: 28; offsetY: 14 }
            MouseArea { anchors.fill: parent }
            VisualEffectView {
                anchors.fill: parent
                material: VisualEffectView.HudWindow
                layer.enabled: true
                layer.effect: RoundedMask { cornerRadius: 18 }
            }
            Rectangle {
                anchors.fill: parent; radius: 18
                color: Qt.rgba(20 / 255, 30 / 255, 25 / 255, 0.96)
                border.color: Look.alpha(screen.orange, 0.35)
            }
            Column {
                id: trashColumn
                x: 22; y: 22; width: parent.width - 44; spacing: 18
                Row {
                    spacing: 12
                    Rectangle { width: 42; height: 42; radius: 21; color: Look.alpha(screen.orange, 0.14); SymbolIcon { anchors.centerIn: parent; symbol: "trash.fill"; size: 19; weight: Font.DemiBold; color: screen.orange } }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter; spacing: 3
                        Text { text: qsTr("network_scanner_trash_confirm_title"); color: Theme.primary; font.pixelSize: Theme.title3Size; font.weight: Font.Bold; font.family: Theme.roundedFontFamily }
                        Text { text: qsTr("network_scanner_trash_title"); color: Theme.secondary; font.pixelSize: Theme.captionSize }
                    }
                }
                Text {
                    width: parent.width; wrapMode: Text.WordWrap
                    text: screen.manager && screen.manager.showTrashConfirmation ? screen.manager.trashConfirmationMessage() : ""
                    color: Theme.secondary; font.pixelSize: Theme.bodySize; font.family: Theme.roundedFontFamily
                }
                Row {
                    anchors.right: parent.right; spacing: 10
                    Text {
                        anchors.verticalCenter: parent.verticalCenter; rightPadding: 12; leftPadding: 12; topPadding: 9; bottomPadding: 9
                        text: qsTr("network_scanner_trash_cancel"); color: Theme.secondary; font.pixelSize: Theme.bodySize
                        PressArea { anchors.fill: parent; onClicked: screen.manager.showTrashConfirmation = false }
                    }
                    ModernButton { id: confirmEmptyTrash; objectName: "confirmEmptyTrash"; KeyboardFocus.pressedByReturn: false; text: qsTr("network_scanner_trash_confirm_button"); color: screen.orange; onClicked: screen.manager.emptyNetworkTrash() }
                }
            }
        }
    }

    // The same confirmation in the other looks: the standard alert, its destructive button last.
    Basic.Dialog {
        id: trashAlert
        objectName: "trashAlert"
        readonly property bool wanted: screen.manager !== null && screen.manager.showTrashConfirmation && !screen.premium
        x: (screen.width - width) / 2
        y: (screen.height - height) / 2
        parent: screen
        modal: true
        width: 420
        focus: true
        closePolicy: Basic.Popup.CloseOnEscape
        onWantedChanged: wanted ? open() : close()
        // Closed by either button or by Escape, it no longer asks.
        onClosed: if (screen.manager && screen.manager.showTrashConfirmation && !screen.premium) screen.manager.showTrashConfirmation = false
        // Cancel has the focus: emptying is not undone, so no key empties (Return does not press
        // the destructive button even once Tab reached it).
        onOpened: trashAlertCancel.forceActiveFocus(Qt.TabFocusReason)
        title: qsTr("network_scanner_trash_confirm_title")
        font.family: Theme.fontFamily
        font.pixelSize: Theme.bodySize
        background: Rectangle { radius: 10; color: Theme.windowBackground; border.width: 1; border.color: Look.alpha(Theme.secondary, 0.2) }
        header: Text {
            padding: 16; bottomPadding: 4
            text: trashAlert.title; color: Theme.primary; font.family: Theme.fontFamily; font.pixelSize: Theme.bodySize; font.bold: true
            wrapMode: Text.WordWrap
        }
        contentItem: Text {
            text: trashAlert.wanted ? screen.manager.trashConfirmationMessage() : ""
            wrapMode: Text.WordWrap
            color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: Theme.calloutSize
        }
        footer: Row {
            padding: 16
            spacing: 8
            layoutDirection: Qt.RightToLeft
            ModernButton {
                id: trashAlertConfirm
                objectName: "trashAlertConfirm"
                KeyboardFocus.pressedByReturn: false
                text: qsTr("network_scanner_trash_confirm_button"); color: Theme.red
                onClicked: screen.manager.emptyNetworkTrash()
            }
            ModernButton {
                id: trashAlertCancel
                objectName: "trashAlertCancel"
                text: qsTr("network_scanner_trash_cancel"); color: Look.alpha(Theme.secondary, 0.5)
                onClicked: screen.manager.showTrashConfirmation = false
            }
        }
    }

    // The community sheet: a suggestion, or an issue report about one finding.
    Basic.Popup {
        id: suggestion
        focus: true // takes Escape while it shows
        parent: screen
        anchors.centerIn: parent
        modal: true
        padding: 0
        width: Math.min(620, screen.width - 60)
        height: Math.min(640, screen.height - 60)
        background: null
        property var target: null
        function openFor(item) { target = item; open() }
        contentItem: Loader {
            active: suggestion.visible
            sourceComponent: ZirezuvCommunitySuggestionView {
                Component.onCompleted: {
                    const t = suggestion.target
                    if (t)
                        configure("network_scanner", CommunitySuggestionForm.ReportIssue, t.name, t.path, "caution", "")
                    else
                        configure("network_scanner", CommunitySuggestionForm.Suggestion, "", "", undefined, "")
                }
                onCloseRequested: suggestion.close()
            }
        }
    }

    component CleanupSummary: Column {
        property var report: null
        spacing: 4
        Text { anchors.horizontalCenter: parent.horizontalCenter; text: qsTr("network_scanner_report_title"); color: Theme.primary; font.pixelSize: Theme.headlineSize; font.weight: Font.DemiBold }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: parent.report ? Strings.format(qsTr(Strings.countKey("network_scanner_report_format", parent.report.itemCount)), [parent.report.itemCount, Strings.byteCount(parent.report.freedBytes)]) : ""
            color: Theme.secondary; font.pixelSize: Theme.subheadlineSize
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !!parent.report && (parent.report.failedCount > 0 || parent.report.skippedCount > 0)
            text: visible ? Strings.format(qsTr(Strings.countKey("network_scanner_report_issues_format", parent.report.failedCount + parent.report.skippedCount)), [parent.report.failedCount + parent.report.skippedCount]) : ""
            color: screen.orange; font.pixelSize: Theme.captionSize
        }
    }

    // A round header button: under the pointer its ring brightens and, with transitions on, it
    // grows a little and casts a shadow in the accent colour.
    component HeaderButton: Item {
        id: hb
        property string symbol
        property real symbolSize: 16
        property string tip
        readonly property bool hovered: hbHover.hovered
        readonly property bool lifted: hovered && screen.transitions
        signal clicked()
        width: 34; height: 34
        scale: lifted ? 1.08 : 1
        Behavior on scale { enabled: screen.transitions; Spring { response: 0.25; dampingFraction: 0.78 } }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: screen.premium ? Qt.rgba(26 / 255, 42 / 255, 33 / 255, 1) : screen.accent
            border.width: 1
            border.color: Look.alpha(screen.accent, hb.hovered ? 0.55 : 0.22)
            layer.enabled: true
            layer.effect: Shadow { shadowColor: hb.lifted ? Look.alpha(screen.accent, 0.18) : "transparent"; shadowRadius: 8 }
        }
        SymbolIcon { anchors.centerIn: parent; symbol: hb.symbol; size: hb.symbolSize; weight: Font.DemiBold; color: screen.premium ? screen.accent : "white" }
        HoverHandler { id: hbHover }
        PressArea { anchors.fill: parent; onClicked: hb.clicked() }
        Basic.ToolTip.visible: hovered && tip.length > 0
        Basic.ToolTip.text: tip
    }

    component SettingsRow: Rectangle {
        id: sr
        property string rowSymbol
        property string title
        property string detail
        property QtObject storage: null
        property Component control: null
        width: parent ? parent.width : 324
        height: Math.max(56, srTexts.height + 20)
        radius: 8
        color: screen.premium ? Qt.rgba(26 / 255, 42 / 255, 33 / 255, 1) : Theme.controlBackground
        SymbolIcon { id: srSym; x: 10; y: 10; width: 24; height: 24; symbol: sr.rowSymbol; size: 19; weight: Font.DemiBold; color: screen.accent }
        Column {
            id: srTexts
            anchors.left: srSym.right; anchors.leftMargin: 10
            anchors.right: srCtl.left; anchors.rightMargin: 10
            y: 10
            spacing: 3
            Text { width: parent.width; text: sr.title; color: Theme.primary; font.pixelSize: 13; font.weight: Font.DemiBold; wrapMode: Text.WordWrap }
            Text { width: parent.width; text: sr.detail; color: Theme.secondary; font.pixelSize: 11; wrapMode: Text.WordWrap }
        }
        Loader {
            id: srCtl
            anchors.right: parent.right; anchors.rightMargin: 10; y: 10
            sourceComponent: sr.control !== null ? sr.control : toggle
        }
        Component {
            id: toggle
            ToggleSwitch { checked: sr.storage ? sr.storage.value === true : false; onToggled: sr.storage.value = checked }
        }
    }
}
