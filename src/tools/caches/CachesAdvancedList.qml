import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Controls.impl as ControlsImpl
import Sorvana.Ui
import Sorvana.Net

// The advanced mode: the partial-scan notice, the cards of the categories with their item rows
// (one flat list, built only where it is seen), and the selection and clean bar. The rows and
// every figure come from the controller; a click calls it.
Item {
    id: list
    property QtObject controller: null
    readonly property bool premium: Look.premium
    readonly property color appGreen: Theme.appGreen
    readonly property color permissionOrange: Qt.rgba(0.85, 0.4, 0.0, 1)
    property string hoveredCategoryId: ""
    // Opening or closing a card eases its rows in or out over 0.2 s and moves the cards below
    // with them (with transitions on); other changes of the list (a folder opened, a new scan)
    // come at once.
    property bool cardMotion: false
    function toggleCard(categoryId) {
        cardMotion = Look.animate
        cardMotionEnd.restart()
        controller.toggleCategoryExpansion(categoryId)
    }
    Timer { id: cardMotionEnd; interval: 250; onTriggered: list.cardMotion = false }
    // A menu entry's symbol; the entry tints it in its own text colour.
    function menuSymbol(symbol) { return "image://desktopicon/?symbol=" + symbol }
    // The card surface of the premium look.
    readonly property color cardSurface: Look.alpha(Theme.premiumGreenBase, 0.88)
    // A card's border: green under the pointer (with transitions on), blue while open, else faint.
    function cardBorder(categoryId, expanded) {
        if (hoveredCategoryId === categoryId && Look.transitions)
            return Qt.rgba(0.15, 0.75, 0.30, 0.5)
        return expanded ? Qt.rgba(0.04, 0.52, 1.0, 0.3) : Look.alpha(Theme.secondary, 0.1)
    }


    // The notice that some locations ran out of time.
    Rectangle {
        id: partialNotice
        objectName: "partialScanNotice"
        visible: list.controller !== null && list.controller.showsPartialNotice
        x: 16
        y: visible ? 8 : 0
        width: parent.width - 32
        height: visible ? noticeRow.implicitHeight + 16 : 0
        radius: 8
        color: Look.alpha(Theme.orange, 0.08)
        border.width: 1
        border.color: Look.alpha(Theme.orange, 0.25)
        Row {
            id: noticeRow
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 28
            spacing: 10
            SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "exclamationmark.triangle.fill"; size: 14; color: Theme.orange }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 24 - partialRescan.width - 20
                wrapMode: Text.WordWrap
                text: qsTr("cache_scan_partial_timeout_notice")
                color: Theme.secondary
                font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize
            }
            Basic.AbstractButton {
                id: partialRescan
                objectName: "partialRescanButton"
                anchors.verticalCenter: parent.verticalCenter
                onClicked: list.controller.startQueuedScan()
                contentItem: Text {
                    text: qsTr("rescan")
                    color: list.appGreen
                    font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize; font.weight: Font.Medium
                }
            }
        }
    }

    ListView {
        id: rows
        objectName: "resultsList"
        anchors.top: partialNotice.bottom
        anchors.topMargin: 4
        anchors.bottom: selectionBar.top
        x: 16
        width: parent.width - 32
        topMargin: 8
        bottomMargin: 12
        clip: true
        model: list.controller ? list.controller.rows : null
        reuseItems: true
        cacheBuffer: 400
        boundsBehavior: Flickable.StopAtBounds
        layer.enabled: true
        layer.effect: EdgeFadeMask { fadeTop: true; fadeBottom: true }
        Basic.ScrollBar.vertical: Basic.ScrollBar { id: scrollBar; policy: Basic.ScrollBar.AlwaysOn }
        add: Transition {
            enabled: list.cardMotion
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200; easing.type: Easing.InOutQuad }
        }
        remove: Transition {
            enabled: list.cardMotion
            NumberAnimation { property: "opacity"; to: 0; duration: 200; easing.type: Easing.InOutQuad }
        }
        displaced: Transition {
            enabled: list.cardMotion
            NumberAnimation { property: "y"; duration: 200; easing.type: Easing.InOutQuad }
            NumberAnimation { property: "opacity"; to: 1; duration: 200 }
        }
        delegate: Loader {
            id: rowLoader
            required property int index
            required property bool isCategory
            required property string rowId
            required property string categoryId
            required property string categoryType
            required property string title
            required property var path
            required property var summary
            required property string mark
            required property bool markGreen
            required property var dimmed
            required property string risk
            required property string riskTitle
            required property string riskTooltip
            required property string riskSymbol
            required property color riskColor
            required property bool timedOut
            required property var countSizeText
            required property var sizeText
            required property var itemsCountText
            required property var isDirectory
            required property bool expanded
            required property var level
            required property var subcategory
            required property var runningApp
            required property var runningAppBadge
            required property var runningAppTooltip
            required property var icon
            required property string iconSymbol
            required property bool isFirst
            required property bool isLast
            // The scroll bar runs beside the cards, not over their edge.
            width: ListView.view.width - scrollBar.width - 4
            sourceComponent: isCategory ? categoryHeader : itemRow
            // A row that faded out as its card closed comes back whole when it is used again.
            ListView.onReused: opacity = 1
        }
    }

    // ---- The selection and clean bar ----
    ToolSelectionBar {
        id: selectionBar
        objectName: "selectionBar"
        height: barRow.height + 32
        accent: list.appGreen
        premiumFill: Look.alpha(Theme.premiumSurfaceDark, 0.9)
        readonly property bool disabled: list.controller === null || list.controller.selectionDisabled
        readonly property bool hasSelection: list.controller !== null && list.controller.hasSelection
        readonly property bool protectedSelection: list.controller !== null && list.controller.hasProtectedSelection
        readonly property color fill: list.controller === null ? Look.alpha(Theme.secondary, 0.5)
            : list.controller.cleanFill === "permission" ? list.permissionOrange
            : list.controller.cleanFill === "green" ? list.appGreen : Look.alpha(Theme.secondary, 0.5)
        Item {
            id: barRow
            x: 16; y: 16
            width: parent.width - 32
            height: Math.max(summaryColumn.height, cleanButton.height)
            Column {
                id: summaryColumn
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                Text {
                    text: qsTr("selected_label")
                    color: Theme.secondary
                    font.family: Theme.fontFamily; font.pixelSize: 12; font.weight: Font.DemiBold
                }
                Text {
                    objectName: "selectionSummary"
                    text: list.controller ? list.controller.selectionSummary : ""
                    color: Theme.primary
                    font.family: Theme.fontFamily; font.pixelSize: Theme.title2Size; font.weight: Font.Bold
                }
            }
            // 12 points between the pieces, and 4 more after Deselect All, 8 more after the notice.
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 0
                PremiumSecondaryActionButton {
                    objectName: "deselectAllButton"
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("deselect_all")
                    symbol: "xmark.circle"
                    enabled: !selectionBar.disabled
                    onClicked: list.controller.deselectAll()
                }
                Item { width: 16; height: 1 }
                Row {
                    objectName: "permissionNotice"
                    visible: selectionBar.protectedSelection
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "lock.shield"; size: Theme.subheadlineSize; color: list.permissionOrange }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("requires_permission")
                        color: list.permissionOrange
                        font.family: Theme.fontFamily; font.pixelSize: Theme.subheadlineSize; font.weight: Font.Medium
                    }
                }
                Item { visible: selectionBar.protectedSelection; width: 20; height: 1 }
                ToolPrimaryActionButton {
                    id: cleanButton
                    objectName: "cleanButton"
                    anchors.verticalCenter: parent.verticalCenter
                    enabled: !selectionBar.disabled
                    readonly property bool cleaning: list.controller !== null && list.controller.isCleaning
                    tint: selectionBar.protectedSelection ? list.permissionOrange : list.appGreen
                    fill: selectionBar.fill
                    active: selectionBar.hasSelection
                    busy: cleaning
                    text: cleaning ? qsTr("cleaning") : (list.controller ? list.controller.cleanButtonText : "")
                    onClicked: list.controller.requestClean()
                }
            }
        }
    }

    // ---- Pieces ----

    // A capsule badge: a symbol and a text in one colour, on the colour at 12 %.
    component Badge: Rectangle {
        id: badge
        property string symbol
        property string text
        property color tint: Theme.orange
        property string tip
        property bool medium: false
        // 7 by 4 around a risk or an application; the time-out badges sit tighter, 6 by 2.
        property real horizontalPadding: 7
        property real verticalPadding: 4
        implicitWidth: badgeRow.implicitWidth + 2 * horizontalPadding
        implicitHeight: badgeRow.implicitHeight + 2 * verticalPadding
        radius: height / 2
        color: Look.alpha(tint, 0.12)
        Row {
            id: badgeRow
            anchors.centerIn: parent
            spacing: 4
            SymbolIcon {
                visible: badge.symbol.length > 0
                anchors.verticalCenter: parent.verticalCenter
                symbol: badge.symbol; size: Theme.captionSize - 1; color: badge.tint
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: badge.text
                color: badge.tint
                font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize - 1
                font.weight: badge.medium ? Font.Medium : Font.DemiBold
            }
        }
        HoverHandler { id: badgeHover }
        Basic.ToolTip.visible: badgeHover.hovered && tip.length > 0
        Basic.ToolTip.text: tip
        Basic.ToolTip.delay: 600
    }

    Component {
        id: categoryHeader
        Item {
            id: card
            readonly property var row: parent
            readonly property real gap: row.isFirst ? 0 : (list.premium ? 16 : 8)
            readonly property bool hovered: list.hoveredCategoryId === row.categoryId && Look.transitions
            height: gap + 64
            // The top of the card: rounded, and open at the bottom while its rows follow (the
            // rounded rectangle runs on under the clip, so no two layers of the card's colour
            // overlap).
            Item {
                y: card.gap
                width: parent.width
                height: 64
                clip: !card.row.isLast
                Rectangle {
                    id: face
                    width: parent.width
                    height: 64 + (card.row.isLast ? 0 : 24)
                    radius: 12
                    // In the plain look the header line stands on the window's colour, its rows
                    // on the card's.
                    color: list.premium ? list.cardSurface : Theme.windowBackground
                    border.width: 1
                    border.color: list.cardBorder(card.row.categoryId, card.row.expanded)
                    Behavior on border.color { enabled: Look.animate; ColorAnimation { duration: 120 } }
                }
                // Between the header and the rows.
                Rectangle {
                    visible: !card.row.isLast
                    x: 1; y: 63
                    width: parent.width - 2; height: 1
                    color: Look.alpha(Theme.secondary, 0.5 * 0.4)
                }
            }
            HoverHandler {
                onHoveredChanged: {
                    if (hovered)
                        list.hoveredCategoryId = card.row.categoryId
                    else if (list.hoveredCategoryId === card.row.categoryId)
                        list.hoveredCategoryId = ""
                }
            }
            Item {
                x: 16
                y: card.gap
                width: parent.width - 32
                height: 64
                SymbolIcon {
                    id: categoryMark
                    objectName: "categoryMark"
                    anchors.verticalCenter: parent.verticalCenter
                    size: 20
                    symbol: card.row.mark
                    color: card.row.markGreen ? list.appGreen : Look.alpha(Theme.secondary, 0.5)
                    // The category's tick eases its mark over 0.18 s.
                    Behavior on color { enabled: Look.animate; ColorAnimation { duration: 180; easing.type: Easing.InOutQuad } }
                    PressArea { anchors.fill: parent; anchors.margins: -4; onClicked: Look.withTransitionPreference(() => list.controller.toggleCategorySelection(card.row.categoryId)) }
                    HoverHandler { id: markHover }
                    Basic.ToolTip.visible: markHover.hovered
                    Basic.ToolTip.text: qsTr("cache_toggle_category_help")
                    Basic.ToolTip.delay: 600
                }
                Item {
                    id: categoryIcon
                    objectName: "categoryIcon"
                    anchors.left: categoryMark.right; anchors.leftMargin: 8
                    width: 32; height: 32
                    anchors.verticalCenter: parent.verticalCenter
                    SymbolIcon { anchors.centerIn: parent; symbol: card.row.iconSymbol; size: 24; color: list.appGreen }
                    PressArea { anchors.fill: parent; keyboardReachable: false; onClicked: list.toggleCard(card.row.categoryId) }
                }
                Column {
                    id: titleBlock
                    objectName: "categoryTitle"
                    anchors.left: categoryIcon.right; anchors.leftMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(Math.max(cardTitle.implicitWidth, cardSummary.implicitWidth), parent.width - x - countText.implicitWidth - 200)
                    spacing: 3
                    Text {
                        id: cardTitle
                        width: parent.width
                        elide: Text.ElideRight
                        text: card.row.title
                        color: Theme.primary
                        font.family: Theme.roundedFontFamily; font.pixelSize: Theme.headlineSize; font.weight: Font.DemiBold
                    }
                    Text {
                        id: cardSummary
                        width: parent.width
                        elide: Text.ElideRight
                        text: card.row.summary || ""
                        color: Theme.secondary
                        font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize
                    }
                }
                // Beside the block, not in it: the column lays out every item it holds.
                PressArea { anchors.fill: titleBlock; keyboardReachable: false; onClicked: list.toggleCard(card.row.categoryId) }
                Row {
                    anchors.left: titleBlock.right; anchors.leftMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    Badge {
                        objectName: "riskBadge"
                        symbol: card.row.riskSymbol; text: card.row.riskTitle; tint: card.row.riskColor; tip: card.row.riskTooltip
                    }
                    Badge {
                        objectName: "timeoutBadge"
                        visible: card.row.timedOut
                        symbol: "clock.badge.exclamationmark"; text: qsTr("cache_item_timeout_badge"); tint: Theme.orange
                        tip: qsTr("cache_item_timeout_warning")
                        horizontalPadding: 6; verticalPadding: 2
                    }
                }
                Text {
                    id: countText
                    objectName: "categoryCountSize"
                    anchors.right: expandButton.left; anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.row.countSizeText || ""
                    color: Theme.secondary
                    font.family: Theme.fontFamily; font.pixelSize: Theme.headlineSize; font.weight: Font.DemiBold
                }
                Basic.AbstractButton {
                    id: expandButton
                    objectName: "expandButton"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: 30; height: 30
                    hoverEnabled: true
                    onClicked: Look.withTransitionPreference(() => list.toggleCard(card.row.categoryId))
                    background: Rectangle { radius: 15; color: Look.alpha(Theme.secondary, 0.1) }
                    contentItem: SymbolIcon {
                        symbol: card.row.expanded ? "chevron.up" : "chevron.down"
                        size: 13
                        color: Theme.secondary
                    }
                    // A tooltip of its own: the shared one takes its text when it is asked to
                    // show, so a click within its delay left "Expand category" over an open group.
                    Basic.ToolTip {
                        objectName: "expandToolTip"
                        visible: expandButton.hovered
                        text: card.row.expanded ? qsTr("collapse_category") : qsTr("expand_category")
                        delay: 600
                    }
                }
            }
        }
    }

    Component {
        id: itemRow
        Item {
            id: item
            readonly property var row: parent
            readonly property bool compact: AppSettings.compactList.value
            readonly property int level: row.level || 0
            readonly property bool folder: row.isDirectory === true
            height: names.implicitHeight + (compact ? 12 : 18)
            // The card goes on behind the rows, its border along their sides; the last row closes
            // it. As at its top, the rounded rectangle runs on under the clip.
            Item {
                width: parent.width
                height: parent.height
                clip: true
                Rectangle {
                    y: -24
                    width: parent.width
                    height: parent.height + 24 + (item.row.isLast ? 0 : 24)
                    radius: 12
                    color: list.premium ? list.cardSurface : Theme.controlBackground
                    border.width: 1
                    border.color: list.cardBorder(item.row.categoryId, true)
                    Behavior on border.color { enabled: Look.animate; ColorAnimation { duration: 120 } }
                }
            }
            // The card is hovered wherever the pointer is on it.
            HoverHandler {
                onHoveredChanged: {
                    if (hovered)
                        list.hoveredCategoryId = item.row.categoryId
                    else if (list.hoveredCategoryId === item.row.categoryId)
                        list.hoveredCategoryId = ""
                }
            }
            Row {
                id: leading
                x: 12 + item.level * 22
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                SymbolIcon {
                    id: itemMark
                    objectName: "itemMark"
                    anchors.verticalCenter: parent.verticalCenter
                    size: 16
                    symbol: item.row.mark
                    color: item.row.markGreen ? list.appGreen : Look.alpha(Theme.secondary, 0.5)
                    opacity: item.row.dimmed ? 0.45 : 1
                    PressArea { anchors.fill: parent; anchors.margins: -4; onClicked: list.controller.toggleItemSelection(item.row.rowId) }
                }
                Item {
                    objectName: "disclosure"
                    width: 14; height: 14
                    anchors.verticalCenter: parent.verticalCenter
                    SymbolIcon {
                        anchors.centerIn: parent
                        visible: item.folder
                        symbol: item.row.expanded ? "chevron.down" : "chevron.right"
                        size: 9; weight: Font.Bold
                        color: Look.alpha(Theme.secondary, 0.85)
                    }
                    PressArea { anchors.fill: parent; anchors.margins: -4; enabled: item.folder; onClicked: list.controller.requestExpansionToggle(item.row.rowId) }
                }
                Item {
                    objectName: "itemIcon"
                    width: item.compact ? 18 : 24; height: width
                    anchors.verticalCenter: parent.verticalCenter
                    readonly property string icon: item.row.icon || ""
                    readonly property bool isFile: icon.startsWith("file:")
                    ControlsImpl.IconImage {
                        id: themeIcon
                        anchors.fill: parent
                        visible: status === Image.Ready
                        name: parent.isFile ? "" : parent.icon
                        source: parent.isFile ? parent.icon : ""
                        sourceSize: Qt.size(48, 48)
                        fillMode: Image.PreserveAspectFit
                    }
                    SymbolIcon {
                        anchors.centerIn: parent
                        visible: !themeIcon.visible
                        symbol: item.row.iconSymbol
                        size: parent.width - 2
                        color: item.row.iconSymbol === "shippingbox.fill" ? list.appGreen : Theme.secondary
                    }
                    PressArea { anchors.fill: parent; keyboardReachable: false; onClicked: list.controller.requestExpansionToggle(item.row.rowId) }
                }
            }
            Column {
                id: names
                objectName: "itemNames"
                anchors.left: leading.right; anchors.leftMargin: 6
                anchors.right: trailing.left; anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: item.compact ? 0 : 2
                Text {
                    width: parent.width
                    text: item.row.title
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                    color: Theme.primary
                    font.family: Theme.fontFamily
                    font.pixelSize: item.compact ? 13 : 14
                    font.weight: item.folder ? Font.Medium : Font.Normal
                }
                Text {
                    visible: !item.compact
                    width: parent.width
                    text: item.row.path || ""
                    elide: Text.ElideLeft
                    maximumLineCount: 1
                    color: Theme.secondary
                    font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize - 1
                }
                Row {
                    visible: item.row.timedOut
                    spacing: 4
                    SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "clock.badge.exclamationmark"; size: Theme.captionSize - 1; color: Theme.orange }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("cache_item_timeout_warning")
                        color: Theme.orange
                        font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize - 1
                    }
                }
            }
            PressArea { anchors.fill: names; keyboardReachable: false; onClicked: list.controller.requestExpansionToggle(item.row.rowId) }
            Row {
                id: trailing
                anchors.right: parent.right; anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                Rectangle {
                    visible: (item.row.subcategory || "").length > 0
                    anchors.verticalCenter: parent.verticalCenter
                    width: subText.implicitWidth + 16; height: subText.implicitHeight + 6
                    radius: height / 2
                    color: Look.alpha(Theme.secondary, 0.08)
                    Text {
                        id: subText
                        anchors.centerIn: parent
                        text: item.row.subcategory || ""
                        color: Theme.secondary
                        font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize
                    }
                }
                Badge {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: item.row.riskSymbol; text: item.row.riskTitle; tint: item.row.riskColor; tip: item.row.riskTooltip
                }
                Badge {
                    objectName: "runningAppBadge"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: (item.row.runningApp || "").length > 0
                    symbol: "pause.circle"
                    text: item.row.runningAppBadge || ""
                    tint: list.permissionOrange
                    tip: item.row.runningAppTooltip || ""
                }
                Badge {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: item.row.timedOut
                    text: qsTr("cache_item_timeout_badge"); tint: Theme.orange; medium: true
                    horizontalPadding: 6; verticalPadding: 2
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !item.row.timedOut && (item.row.itemsCountText || "").length > 0
                    text: item.row.itemsCountText || ""
                    color: Theme.secondary
                    font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !item.row.timedOut
                    width: Math.max(60, implicitWidth)
                    horizontalAlignment: Text.AlignRight
                    text: item.row.sizeText || ""
                    color: Theme.secondary
                    font.family: Theme.fontFamily; font.pixelSize: Theme.bodySize
                }
                ItemWarningReportButton {
                    objectName: "reportButton"
                    anchors.verticalCenter: parent.verticalCenter
                    clickAction: function () { list.controller.reportItem(item.row.rowId) }
                }
                // The menu button stands 4 points further off the report button.
                Item {
                    width: menuButton.width + 4
                    height: menuButton.height
                    anchors.verticalCenter: parent.verticalCenter
                    CacheItemMenuButton {
                        id: menuButton
                        objectName: "itemMenuButton"
                        anchors.right: parent.right
                        Basic.MenuItem {
                            objectName: "revealEntry"
                            text: qsTr("show_in_finder")
                            // The desktop's own file manager icon, in its colours; the toolkit's
                            // lookup by name drew the theme's picture as a black silhouette.
                            icon.source: "image://desktopicon/system-file-manager,folder-open,folder?symbol=folder&color="
                                + encodeURIComponent(String(Theme.primary))
                            icon.color: "transparent"
                            onTriggered: list.controller.revealItem(item.row.rowId)
                        }
                        Basic.MenuItem {
                            objectName: "reportEntry"
                            text: qsTr("community_report_title")
                            icon.source: list.menuSymbol("exclamationmark.triangle")
                            onTriggered: list.controller.reportItem(item.row.rowId)
                        }
                        Basic.MenuSeparator {}
                        Basic.MenuItem {
                            objectName: "ignoreEntry"
                            text: qsTr("cache_action_ignore")
                            icon.source: list.menuSymbol("eye.slash")
                            onTriggered: list.controller.ignoreItem(item.row.rowId)
                        }
                        Basic.MenuSeparator {}
                        Basic.Menu {
                            id: moveMenu
                            objectName: "moveMenu"
                            title: qsTr("cache_action_move_category")
                            Instantiator {
                                model: list.controller ? list.controller.moveTargets(item.row.categoryId) : []
                                delegate: Basic.MenuItem {
                                    required property var modelData
                                    objectName: "move_" + modelData.type
                                    text: modelData.title
                                    onTriggered: list.controller.moveItem(item.row.rowId, modelData.type)
                                }
                                onObjectAdded: (index, object) => moveMenu.insertItem(index, object)
                                onObjectRemoved: (index, object) => moveMenu.removeItem(object)
                            }
                        }
                    }
                }
            }
            // The divider, indented with the row's level.
            Rectangle {
                visible: !item.row.isLast
                anchors.bottom: parent.bottom
                x: item.level * 22 + 44
                width: parent.width - x
                height: 1
                color: Look.alpha(Theme.secondary, 0.3 * 0.4)
            }
        }
    }
}
