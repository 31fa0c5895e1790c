import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Sorvana.Core
import Sorvana.Ui
import Sorvana.StorageLeaderboard

// The leaderboard modal's content: the header, the user's latest result, the community ranking
// with its tabs and sortable columns, the notice for a user outside the ranking, and the footer
// with the model, the correction button and the close button; over it the model-correction form.
Item {
    id: root
    property QtObject manager: null
    signal closeRequested()

    readonly property alias model: board
    property bool showCorrection: false

    // This modal's own default look is the plain one.
    readonly property color accent: AppSettings.appAccentColor.value === "AppGreen" ? Qt.rgba(0.12, 0.65, 0.25, 1) : Theme.accent
    readonly property color readColor: Qt.rgba(0.2, 0.6, 1.0, 1)
    readonly property color writeColor: Qt.rgba(0.95, 0.55, 0.1, 1)
    readonly property color crownColor: Qt.rgba(1.0, 0.8, 0.0, 1)
    readonly property color correctionColor: Qt.rgba(0.88, 0.45, 0.08, 1)
    readonly property color surface: Theme.premiumGreenSurface
    readonly property color surfaceDark: Theme.premiumGreenBase
    readonly property color surfaceLight: Theme.premiumGreenRaised
    readonly property var result: board.yourResult
    readonly property bool hasResult: result.readText !== undefined

    LeaderboardModel { id: board; manager: root.manager; onOpened: root.showCorrection = false }
    Component.onDestruction: board.close()

    Rectangle { anchors.fill: parent; color: root.surface; radius: 14 }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        // Header.
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 24; Layout.rightMargin: 24; Layout.topMargin: 20; Layout.bottomMargin: 12
            spacing: 12
            Rectangle {
                Layout.preferredWidth: 42; Layout.preferredHeight: 42; radius: 21
                color: Look.alpha(root.accent, 0.18)
                SymbolIcon {
                    anchors.centerIn: parent; symbol: "trophy.fill"; size: 20; weight: Font.Bold; color: root.accent
                    layer.enabled: AppSettings.appVisual.stored && AppSettings.appVisual.value === "premium" // the plain look while unset, here alone
                    layer.effect: PremiumGlow { glowColor: root.accent; active: AppSettings.appVisual.stored && AppSettings.appVisual.value === "premium"; glowRadius: 10; glowOpacity: 0.35 }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text { text: qsTr("storage_benchmark_modal_title"); font.family: Theme.roundedFontFamily; font.pixelSize: 17; font.bold: true; color: "white" }
                Text {
                    objectName: "modalSubtitle"
                    Layout.fillWidth: true
                    text: board.external ? qsTr("storage_benchmark_modal_subtitle_external") : qsTr("storage_benchmark_modal_subtitle")
                    font.family: Theme.fontFamily; font.pixelSize: 12; color: Theme.secondary; wrapMode: Text.Wrap
                }
            }
        }
        Divider {}
        // Scroll area.
        Flickable {
            id: scroll
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: width
            contentHeight: scrollColumn.implicitHeight + 48
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Basic.ScrollBar.vertical: Basic.ScrollBar { policy: Basic.ScrollBar.AsNeeded }
            ColumnLayout {
                id: scrollColumn
                x: 24; y: 24; width: scroll.width - 48
                spacing: 18
                YourResultCard { Layout.fillWidth: true; visible: root.hasResult }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    RankingHeader { Layout.fillWidth: true }
                    RankingBody { Layout.fillWidth: true }
                }
            }
        }
        // The user takes no part in the ranking.
        Rectangle {
            objectName: "rankingNotice"
            Layout.fillWidth: true
            Layout.leftMargin: 24; Layout.rightMargin: 24; Layout.bottomMargin: 10
            visible: board.showsRankingNotice
            implicitHeight: noticeRow.implicitHeight + 18
            radius: 8
            color: Qt.rgba(0.96, 0.58, 0.12, 0.14)
            border.width: 1
            border.color: Qt.rgba(0.96, 0.58, 0.12, 0.38)
            RowLayout {
                id: noticeRow
                x: 14; y: 9; width: parent.width - 28
                spacing: 10
                SymbolIcon { symbol: "info.circle.fill"; size: 14; weight: Font.DemiBold; color: Qt.rgba(0.98, 0.62, 0.14, 1) }
                Text {
                    Layout.fillWidth: true
                    text: qsTr("storage_benchmark_ranking_disabled_notice")
                    font.family: Theme.fontFamily; font.pixelSize: 12; font.weight: Font.Medium; color: Qt.rgba(0.98, 0.74, 0.36, 1)
                    wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
                }
            }
        }
        Divider {}
        // Footer.
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 24; Layout.rightMargin: 24; Layout.topMargin: 14; Layout.bottomMargin: 14
            spacing: 12
            RowLayout {
                objectName: "yourModelBlock"
                spacing: 4
                Text { text: qsTr("storage_benchmark_your_model"); font.family: Theme.fontFamily; font.pixelSize: 11; font.weight: Font.DemiBold; color: Theme.secondary }
                Text { text: board.userMarketingName !== "" ? board.userMarketingName : board.userModelIdentifier; font.family: Theme.fontFamily; font.pixelSize: 11; font.bold: true; color: "white" }
                Text { text: "ID: " + board.userModelIdentifier; font.family: "monospace"; font.pixelSize: 10; color: Theme.secondary }
            }
            Item { Layout.fillWidth: true }
            ModernButton {
                id: correctionButton
                objectName: "correctionButton"
                visible: board.offersCorrection
                color: root.correctionColor
                text: qsTr("storage_benchmark_correct_model_button")
                onClicked: {
                    board.openCorrection()
                    root.showCorrection = true
                }
                contentItem: Row {
                    spacing: 5
                    SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "pencil"; size: 13; color: "white" }
                    Text { text: correctionButton.text; font: correctionButton.font; color: "white" }
                }
            }
            ModernButton { objectName: "closeButton"; text: qsTr("close"); color: root.accent; onClicked: root.closeRequested() }
        }
    }

    component Divider: Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: Look.alpha(Theme.secondary, 0.3 * 0.25)
    }

    // ---- Your result ------------------------------------------------------------------------
    component YourResultCard: Rectangle {
        objectName: "yourResultCard"
        implicitHeight: resultColumn.implicitHeight + 32
        radius: 14
        color: root.surfaceDark
        border.width: 1.5
        border.color: Look.alpha(root.accent, 0.45)
        ColumnLayout {
            id: resultColumn
            x: 16; y: 16; width: parent.width - 32
            spacing: 12
            RowLayout {
                Layout.fillWidth: true
                RowLayout {
                    spacing: 6
                    SymbolIcon { symbol: "speedometer"; color: root.accent; size: 13 }
                    Text { text: qsTr("storage_benchmark_your_result"); font.family: Theme.fontFamily; font.pixelSize: 13; font.bold: true; color: "white" }
                }
                Item { Layout.fillWidth: true }
                Rectangle {
                    objectName: "locationBadge"
                    implicitWidth: badgeRow.implicitWidth + 20
                    implicitHeight: badgeRow.implicitHeight + 8
                    radius: 6
                    color: root.accent
                    Row {
                        id: badgeRow
                        anchors.centerIn: parent
                        spacing: 4
                        SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: board.external ? "externaldrive.fill" : "bolt.fill"; size: 10; color: "white" }
                        Text { text: board.external ? qsTr("storage_location_external") : "SSD"; font.family: Theme.roundedFontFamily; font.pixelSize: 11; font.bold: true; color: "white" }
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                StatCard { symbol: "arrow.down.circle.fill"; tint: root.readColor; label: qsTr("storage_benchmark_read_speed"); value: root.result.readText || "" }
                StatCard { symbol: "arrow.up.circle.fill"; tint: root.writeColor; label: qsTr("storage_benchmark_write_speed"); value: root.result.writeText || "" }
                StatCard { objectName: "scoreCard"; symbol: "star.circle.fill"; tint: root.accent; label: qsTr("storage_benchmark_overall_score"); value: root.result.scoreText || ""; valueColor: root.accent }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                RandomCard { tint: root.readColor; label: qsTr("storage_benchmark_random_read_speed"); tile: root.result.randomRead || ({}) }
                RandomCard { tint: root.writeColor; label: qsTr("storage_benchmark_random_write_speed"); tile: root.result.randomWrite || ({}) }
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: diagnosis.implicitHeight + 20
                radius: 8
                color: Look.alpha(root.accent, 0.12)
                border.width: 1
                border.color: Look.alpha(root.accent, 0.25)
                RowLayout {
                    id: diagnosis
                    x: 10; y: 10; width: parent.width - 20
                    spacing: 10
                    SymbolIcon { Layout.preferredWidth: 24; symbol: root.result.diagnosisSymbol || "bolt.fill"; size: 18; color: root.accent }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        RowLayout {
                            spacing: 6
                            Text { text: qsTr("storage_smart_diag_title"); font.family: Theme.fontFamily; font.pixelSize: 11; font.bold: true; color: Theme.secondary }
                            Text { Layout.fillWidth: true; text: root.result.suitabilityTitle || ""; font.family: Theme.fontFamily; font.pixelSize: 11; font.bold: true; color: root.accent; elide: Text.ElideRight }
                        }
                        Text { Layout.fillWidth: true; text: root.result.suitabilityDescription || ""; font.family: Theme.fontFamily; font.pixelSize: 11; color: Qt.rgba(1, 1, 1, 0.85); wrapMode: Text.Wrap }
                    }
                }
            }
            Rectangle {
                objectName: "bottleneckWarning"
                Layout.fillWidth: true
                visible: root.result.bottleneck === true
                implicitHeight: bottleneck.implicitHeight + 16
                radius: 6
                color: Qt.rgba(0.96, 0.58, 0.12, 0.12)
                RowLayout {
                    id: bottleneck
                    x: 8; y: 8; width: parent.width - 16
                    spacing: 8
                    SymbolIcon { symbol: "exclamationmark.triangle.fill"; color: Qt.rgba(0.98, 0.62, 0.14, 1) }
                    Text { Layout.fillWidth: true; text: qsTr("storage_smart_diag_bottleneck_warning"); font.family: Theme.fontFamily; font.pixelSize: 11; font.weight: Font.Medium; color: Qt.rgba(0.98, 0.74, 0.36, 1); wrapMode: Text.Wrap }
                }
            }
        }
    }

    component StatCard: Rectangle {
        property string symbol
        property color tint
        property string label
        property string value
        property color valueColor: "white"
        Layout.fillWidth: true
        Layout.preferredWidth: 10
        implicitHeight: statRow.implicitHeight + 24
        radius: 10
        color: root.surface
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.08)
        RowLayout {
            id: statRow
            x: 12; y: 12; width: parent.width - 24
            spacing: 10
            SymbolIcon { symbol: parent.parent.symbol; size: 24; color: parent.parent.tint }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 1
                Text { Layout.fillWidth: true; elide: Text.ElideRight; text: label; font.family: Theme.fontFamily; font.pixelSize: 10; font.weight: Font.DemiBold; color: Theme.secondary }
                Text { Layout.fillWidth: true; elide: Text.ElideRight; text: value; font.family: Theme.roundedFontFamily; font.pixelSize: 17; font.bold: true; color: valueColor }
            }
        }
    }

    component RandomCard: Rectangle {
        property color tint
        property string label
        property var tile
        Layout.fillWidth: true
        Layout.preferredWidth: 10
        implicitHeight: randomRow.implicitHeight + 20
        radius: 8
        color: Look.alpha(root.surface, 0.8)
        RowLayout {
            id: randomRow
            x: 10; y: 10; width: parent.width - 20
            spacing: 8
            SymbolIcon { symbol: "square.grid.3x3.fill"; size: 16; color: parent.parent.tint }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 1
                Text { Layout.fillWidth: true; elide: Text.ElideRight; text: label; font.family: Theme.fontFamily; font.pixelSize: 10; font.weight: Font.DemiBold; color: Theme.secondary }
                Text { Layout.fillWidth: true; elide: Text.ElideRight; text: tile.text || "—"; font.family: Theme.roundedFontFamily; font.pixelSize: 13; font.bold: true; color: tile.absent === false ? "white" : Theme.secondary }
            }
        }
    }

    // ---- Community ranking --------------------------------------------------------------------
    component RankingHeader: RowLayout {
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text { text: qsTr("storage_benchmark_community_ranking"); font.family: Theme.fontFamily; font.pixelSize: 14; font.bold: true; color: "white" }
            Text { Layout.fillWidth: true; text: qsTr("storage_benchmark_community_ranking_desc"); font.family: Theme.fontFamily; font.pixelSize: 11; color: Theme.secondary; wrapMode: Text.Wrap }
        }
        Rectangle {
            objectName: "rankingTabBar"
            implicitWidth: tabs.implicitWidth + 6
            implicitHeight: tabs.implicitHeight + 6
            radius: 8
            color: root.surfaceDark
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.06)
            Row {
                id: tabs
                x: 3; y: 3
                spacing: 4
                Repeater {
                    model: ["overall", "read", "write"]
                    delegate: Rectangle {
                        required property string modelData
                        objectName: "tab_" + modelData
                        readonly property bool selected: board.selectedTab === modelData
                        implicitWidth: tabText.implicitWidth + 20
                        implicitHeight: tabText.implicitHeight + 8
                        radius: 6
                        color: selected ? root.surfaceLight : "transparent"
                        Behavior on color { enabled: Look.animate; ColorAnimation { duration: 150; easing.type: Easing.InOutQuad } }
                        Text { id: tabText; anchors.centerIn: parent; text: qsTr("storage_benchmark_tab_" + modelData); font.family: Theme.fontFamily; font.pixelSize: 11; font.weight: parent.selected ? Font.Bold : Font.Medium; color: parent.selected ? "white" : Theme.secondary }
                        PressArea { anchors.fill: parent; onClicked: board.selectTab(modelData) }
                    }
                }
            }
        }
    }

    component RankingBody: Item {
        implicitHeight: board.isLoading ? 180 : board.rows.count === 0 ? 160 : table.implicitHeight + 12
        // Loading.
        Rectangle {
            objectName: "rankingLoading"
            anchors.fill: parent
            visible: board.isLoading
            radius: 10
            color: root.surfaceDark
            Row {
                anchors.centerIn: parent
                spacing: 8
                PremiumLoadingSpinner { anchors.verticalCenter: parent.verticalCenter; size: 16; lineWidth: 2; tint: Theme.secondary; isAnimating: board.isLoading }
                Text { text: qsTr("loading"); font.family: Theme.fontFamily; font.pixelSize: 12; color: Theme.secondary }
            }
        }
        // Empty.
        Rectangle {
            objectName: "rankingEmpty"
            anchors.fill: parent
            visible: !board.isLoading && board.rows.count === 0
            radius: 10
            color: root.surfaceDark
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.06)
            Column {
                anchors.centerIn: parent
                spacing: 8
                SymbolIcon { anchors.horizontalCenter: parent.horizontalCenter; symbol: "chart.bar.xaxis"; size: 28; color: Look.alpha(Theme.secondary, 0.5) }
                Text { text: qsTr("storage_benchmark_no_data"); font.family: Theme.fontFamily; font.pixelSize: 12; color: Theme.secondary }
            }
        }
        // Table.
        Rectangle {
            anchors.fill: parent
            visible: !board.isLoading && board.rows.count > 0
            radius: 12
            color: root.surfaceDark
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.06)
            ColumnLayout {
                id: table
                x: 6; y: 6; width: parent.width - 12
                spacing: 0
                // Column header.
                Rectangle {
                    Layout.fillWidth: true
                    Layout.bottomMargin: 4
                    implicitHeight: headerRow.implicitHeight + 16
                    radius: 6
                    color: Look.alpha(root.surfaceLight, 0.45)
                    RowLayout {
                        id: headerRow
                        x: 12; y: 8; width: parent.width - 24
                        HeaderCell { column: "rank"; title: qsTr("storage_benchmark_rank_col"); Layout.preferredWidth: 44; align: Qt.AlignHCenter }
                        HeaderCell { column: "model"; title: board.external ? qsTr("storage_benchmark_storage_col") : qsTr("storage_benchmark_model_col"); Layout.preferredWidth: board.external ? 290 : 380; align: Qt.AlignLeft }
                        HeaderCell { visible: board.external; column: "model"; title: qsTr("storage_benchmark_conn_col"); Layout.preferredWidth: 110; align: Qt.AlignHCenter }
                        Item { Layout.fillWidth: true }
                        HeaderCell { column: "read"; title: qsTr("storage_benchmark_read_col"); Layout.preferredWidth: 90; align: Qt.AlignRight }
                        HeaderCell { column: "write"; title: qsTr("storage_benchmark_write_col"); Layout.preferredWidth: 90; align: Qt.AlignRight }
                        HeaderCell { column: "overall"; title: qsTr("storage_benchmark_score_col"); Layout.preferredWidth: 80; align: Qt.AlignRight }
                    }
                }
                ListView {
                    id: rowList
                    objectName: "rankingRows"
                    Layout.fillWidth: true
                    implicitHeight: Math.min(220, contentHeight + 4)
                    topMargin: 2
                    bottomMargin: 2
                    clip: true
                    spacing: 3
                    boundsBehavior: Flickable.StopAtBounds
                    model: board.rows
                    Basic.ScrollBar.vertical: Basic.ScrollBar { policy: Basic.ScrollBar.AsNeeded }
                    delegate: RankingRow {}
                    // The user's row is brought to the middle when the table appears and when
                    // the number of entries changes.
                    readonly property int rowCount: count
                    onRowCountChanged: scrollTimer.restart()
                    onVisibleChanged: if (visible) scrollTimer.restart()
                    Timer {
                        id: scrollTimer
                        interval: 150
                        onTriggered: {
                            if (board.userRowIndex < 0 || rowList.count === 0)
                                return
                            // Where the row stands centred, reached in a short ease from where
                            // the list is now (at once with transitions off).
                            const from = rowList.contentY
                            rowList.positionViewAtIndex(board.userRowIndex, ListView.Center)
                            if (!Look.animate)
                                return
                            const to = rowList.contentY
                            rowList.contentY = from
                            scrollToUser.to = to
                            scrollToUser.restart()
                        }
                    }
                    NumberAnimation { id: scrollToUser; target: rowList; property: "contentY"; duration: 300; easing.type: Easing.InOutQuad }
                }
            }
        }
    }

    component HeaderCell: Item {
        id: cell
        property string column
        property string title
        property int align: Qt.AlignLeft
        readonly property bool sorted: board.sortColumn === column
        implicitHeight: cellRow.implicitHeight
        Row {
            id: cellRow
            spacing: 3
            layoutDirection: cell.align === Qt.AlignRight ? Qt.RightToLeft : Qt.LeftToRight
            anchors.left: cell.align === Qt.AlignLeft ? parent.left : undefined
            anchors.right: cell.align === Qt.AlignRight ? parent.right : undefined
            anchors.horizontalCenter: cell.align === Qt.AlignHCenter ? parent.horizontalCenter : undefined
            Text { text: cell.title; font.family: Theme.fontFamily; font.pixelSize: 11; font.weight: cell.sorted ? Font.ExtraBold : Font.Bold; color: cell.sorted ? "white" : Theme.secondary }
            SymbolIcon { anchors.verticalCenter: parent.verticalCenter; visible: cell.sorted; symbol: board.sortAscending ? "chevron.up" : "chevron.down"; size: 8.5; weight: Font.Bold; color: root.accent }
        }
        PressArea { anchors.fill: parent; onClicked: board.selectColumn(cell.column) }
    }

    component RankingRow: Rectangle {
        id: row
        required property string key
        required property int rank
        required property string medal
        required property bool isUser
        required property string title
        required property string modelLine
        required property string connection
        required property string readText
        required property string writeText
        required property string scoreText
        required property string testsText
        required property string familySymbol
        required property string dateText
        readonly property bool hovered: board.hoveredRowID === key
        objectName: "row_" + rank
        width: ListView.view ? ListView.view.width : 0
        height: rowLayout.implicitHeight + 18
        radius: 8
        color: isUser ? Look.alpha(root.accent, 0.12) : hovered ? Qt.rgba(1, 1, 1, 0.04) : "transparent"
        border.width: 1
        border.color: isUser ? Look.alpha(root.accent, 0.35) : hovered ? Qt.rgba(1, 1, 1, 0.1) : "transparent"
        Behavior on color { enabled: Look.animate; ColorAnimation { duration: 120; easing.type: Easing.InOutQuad } }
        Behavior on border.color { enabled: Look.animate; ColorAnimation { duration: 120; easing.type: Easing.InOutQuad } }
        HoverHandler { onHoveredChanged: board.hoverRow(row.key, hovered) }
        RowLayout {
            id: rowLayout
            x: 12; y: 9; width: parent.width - 24
            Item {
                Layout.preferredWidth: 44
                implicitHeight: rankText.implicitHeight
                SymbolIcon { objectName: "crown"; anchors.centerIn: parent; visible: row.rank === 1; symbol: "crown.fill"; size: 14; color: root.crownColor }
                Text { anchors.centerIn: parent; visible: row.medal !== ""; text: row.medal; font.family: Theme.emojiFontFamily; font.pixelSize: 13 }
                Text { id: rankText; anchors.centerIn: parent; visible: row.rank > 3; text: "#" + row.rank; font.family: Theme.roundedFontFamily; font.pixelSize: 11; font.weight: Font.DemiBold; color: Theme.secondary }
            }
            RowLayout {
                Layout.preferredWidth: board.external ? 290 : 380
                Layout.maximumWidth: board.external ? 290 : 380
                spacing: 8
                SymbolIcon { visible: !board.external; symbol: row.familySymbol; size: 12; color: row.isUser ? root.accent : Theme.secondary }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 1
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 6
                        Text { Layout.maximumWidth: 300; text: row.title; font.family: Theme.fontFamily; font.pixelSize: 12; font.weight: row.isUser ? Font.Bold : Font.Medium; color: row.isUser ? "white" : Qt.rgba(1, 1, 1, 0.9); elide: Text.ElideRight }
                        Rectangle {
                            objectName: "userBadge"
                            visible: row.isUser
                            implicitWidth: userBadge.implicitWidth + 12
                            implicitHeight: userBadge.implicitHeight + 4
                            radius: 4
                            color: root.accent
                            Text { id: userBadge; anchors.centerIn: parent; text: board.external ? qsTr("storage_benchmark_your_device_badge") : qsTr("storage_benchmark_your_mac_badge"); font.family: Theme.fontFamily; font.pixelSize: 9; font.bold: true; color: "white" }
                        }
                        Item { Layout.fillWidth: true }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 6
                        Text { Layout.maximumWidth: 220; text: row.modelLine; font.family: "monospace"; font.pixelSize: 10; color: Theme.secondary; elide: Text.ElideRight }
                        Text { text: "•"; font.pixelSize: 9; color: Look.alpha(Theme.secondary, 0.5) }
                        Text { text: row.testsText; font.family: Theme.fontFamily; font.pixelSize: 10; color: Theme.secondary }
                        Text { visible: row.dateText !== ""; text: "•"; font.pixelSize: 9; color: Look.alpha(Theme.secondary, 0.5) }
                        Text { visible: row.dateText !== ""; text: row.dateText; font.family: Theme.fontFamily; font.pixelSize: 10; color: Look.alpha(Theme.secondary, 0.85) }
                        Item { Layout.fillWidth: true }
                    }
                }
            }
            Item {
                visible: board.external
                Layout.preferredWidth: 110
                implicitHeight: connectionBox.implicitHeight
                Rectangle {
                    id: connectionBox
                    anchors.centerIn: parent
                    implicitWidth: connectionText.implicitWidth + 12
                    implicitHeight: connectionText.implicitHeight + 4
                    radius: 4
                    color: Look.alpha(root.accent, 0.12)
                    Text { id: connectionText; anchors.centerIn: parent; text: row.connection; font.family: "monospace"; font.pixelSize: 11; font.weight: Font.DemiBold; color: root.accent }
                }
            }
            Item { Layout.fillWidth: true }
            RowLayout {
                spacing: 0
                Text { Layout.preferredWidth: 90; horizontalAlignment: Text.AlignRight; text: row.readText; font.family: "monospace"; font.pixelSize: 12; font.weight: board.sortColumn === "read" ? Font.Bold : Font.Medium; color: board.sortColumn === "read" ? root.readColor : "white" }
                Text { Layout.preferredWidth: 90; horizontalAlignment: Text.AlignRight; text: row.writeText; font.family: "monospace"; font.pixelSize: 12; font.weight: board.sortColumn === "write" ? Font.Bold : Font.Medium; color: board.sortColumn === "write" ? root.writeColor : "white" }
                Text { Layout.preferredWidth: 80; horizontalAlignment: Text.AlignRight; text: row.scoreText; font.family: "monospace"; font.pixelSize: 12; font.weight: board.sortColumn === "overall" || board.sortColumn === "rank" ? Font.ExtraBold : Font.Bold; color: root.accent }
            }
        }
    }

    // ---- The model-correction form ----------------------------------------------------------
    Rectangle {
        objectName: "correctionForm"
        anchors.fill: parent
        visible: root.showCorrection
        KeyboardFocus.modal: visible
        color: Qt.rgba(0, 0, 0, 0.55)
        radius: 14
        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; hoverEnabled: true } // nothing under the form answers the pointer
        Rectangle {
            anchors.centerIn: parent
            width: 480
            height: 440
            radius: 14
            color: root.surface
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.08)
            // The form.
            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 24
                visible: !board.isSuccess
                spacing: 18
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    IconBadge { diameter: 40; symbol: "pencil.and.outline"; symbolSize: 18 }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text { text: qsTr("storage_benchmark_correction_title"); font.family: Theme.roundedFontFamily; font.pixelSize: 16; font.bold: true; color: "white" }
                        Text { Layout.fillWidth: true; text: qsTr("storage_benchmark_correction_subtitle"); font.family: Theme.fontFamily; font.pixelSize: 11; color: Theme.secondary; wrapMode: Text.Wrap }
                    }
                }
                Divider {}
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 14
                    FieldGroup {
                        label: qsTr("storage_benchmark_technical_name")
                        Rectangle {
                            Layout.fillWidth: true
                            implicitHeight: technical.implicitHeight + 16
                            radius: 8
                            color: root.surfaceDark
                            border.width: 1
                            border.color: Qt.rgba(1, 1, 1, 0.08)
                            RowLayout {
                                id: technical
                                x: 10; y: 8; width: parent.width - 20
                                SymbolIcon { symbol: "cpu"; size: 12; color: Theme.secondary }
                                Text { objectName: "technicalModel"; Layout.fillWidth: true; text: board.technicalModelText; font.family: "monospace"; font.pixelSize: 13; font.weight: Font.Medium; color: Qt.rgba(1, 1, 1, 0.9); elide: Text.ElideRight }
                            }
                        }
                    }
                    FieldGroup {
                        label: qsTr("storage_benchmark_commercial_name")
                        FormField {
                            objectName: "commercialNameField"
                            placeholder: qsTr("storage_benchmark_commercial_name_placeholder")
                            value: board.commercialName
                            onEdited: (t) => board.commercialName = t
                            idleBorder: board.commercialName.trim() === "" ? Qt.rgba(1, 0.23, 0.19, 0.4) : Look.alpha(root.accent, 0.45)
                            hoverBorder: Look.alpha(root.accent, 0.85)
                            idleBorderWidth: 1
                        }
                    }
                    FieldGroup {
                        label: qsTr("storage_benchmark_submitter_optional")
                        FormField {
                            objectName: "submitterField"
                            placeholder: qsTr("storage_benchmark_submitter_placeholder")
                            value: board.submitterInfo
                            onEdited: (t) => board.submitterInfo = t
                            idleBorder: Qt.rgba(1, 1, 1, 0.12)
                            hoverBorder: Look.alpha(root.accent, 0.65)
                            idleBorderWidth: 1
                        }
                    }
                }
                Text { objectName: "correctionError"; Layout.fillWidth: true; visible: board.errorMessage !== ""; text: board.errorMessage; font.family: Theme.fontFamily; font.pixelSize: 11; color: Theme.red; wrapMode: Text.Wrap }
                Item { Layout.fillHeight: true }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    Rectangle {
                        id: cancel
                        objectName: "correctionCancel"
                        readonly property bool lit: cancelHover.hovered
                        implicitWidth: cancelText.implicitWidth + 36
                        implicitHeight: cancelText.implicitHeight + 16
                        radius: height / 2
                        color: Qt.rgba(1, 1, 1, lit ? 0.16 : 0.08)
                        border.width: 1
                        border.color: Qt.rgba(1, 1, 1, lit ? 0.28 : 0.12)
                        scale: lit ? 1.02 : 1
                        Behavior on scale { enabled: Look.animate; NumberAnimation { duration: 150; easing.type: Easing.InOutQuad } }
                        Behavior on color { enabled: Look.animate; ColorAnimation { duration: 150; easing.type: Easing.InOutQuad } }
                        Behavior on border.color { enabled: Look.animate; ColorAnimation { duration: 150; easing.type: Easing.InOutQuad } }
                        Text {
                            id: cancelText; anchors.centerIn: parent; text: qsTr("cancel"); font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.Medium; color: Qt.rgba(1, 1, 1, cancel.lit ? 1 : 0.85)
                            Behavior on color { enabled: Look.animate; ColorAnimation { duration: 150; easing.type: Easing.InOutQuad } }
                        }
                        HoverHandler { id: cancelHover; cursorShape: Qt.PointingHandCursor }
                        PressArea { anchors.fill: parent; onClicked: root.showCorrection = false }
                    }
                    Item { Layout.fillWidth: true }
                    ModernButton {
                        id: sendButton
                        objectName: "sendButton"
                        color: root.accent
                        enabled: board.canSend
                        text: qsTr("storage_benchmark_send_suggestion")
                        onClicked: board.send()
                        contentItem: Row {
                            spacing: 6
                            readonly property color ink: sendButton.enabled ? "white" : Look.alpha(Theme.secondary, 0.6)
                            PremiumLoadingSpinner { anchors.verticalCenter: parent.verticalCenter; visible: board.isSubmitting; size: 12; lineWidth: 1.6; tint: "white"; isAnimating: board.isSubmitting }
                            SymbolIcon { anchors.verticalCenter: parent.verticalCenter; visible: !board.isSubmitting; symbol: "paperplane.fill"; size: 13; color: parent.ink }
                            Text { text: sendButton.text; font: sendButton.font; color: parent.ink }
                        }
                    }
                }
            }
            // Sent.
            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 24
                visible: board.isSuccess
                spacing: 16
                Item { Layout.fillHeight: true }
                IconBadge { Layout.alignment: Qt.AlignHCenter; diameter: 70; symbol: "checkmark.circle.fill"; symbolSize: 40 }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    Text { Layout.alignment: Qt.AlignHCenter; text: qsTr("storage_benchmark_correction_sent_title"); font.family: Theme.roundedFontFamily; font.pixelSize: 17; font.bold: true; color: "white" }
                    Text { Layout.fillWidth: true; Layout.leftMargin: 24; Layout.rightMargin: 24; horizontalAlignment: Text.AlignHCenter; text: qsTr("storage_benchmark_correction_sent_msg"); font.family: Theme.fontFamily; font.pixelSize: 12; color: Theme.secondary; wrapMode: Text.Wrap }
                }
                Item { Layout.fillHeight: true }
                ModernButton { Layout.alignment: Qt.AlignHCenter; Layout.bottomMargin: 12; text: qsTr("close"); color: root.accent; onClicked: root.showCorrection = false }
            }
        }
    }

    component IconBadge: Rectangle {
        property real diameter: 40
        property string symbol
        property real symbolSize: 18
        implicitWidth: diameter
        implicitHeight: diameter
        radius: diameter / 2
        color: Look.alpha(root.accent, 0.18)
        SymbolIcon { anchors.centerIn: parent; symbol: parent.symbol; size: parent.symbolSize; weight: Font.Bold; color: root.accent }
    }

    component FieldGroup: ColumnLayout {
        property string label
        Layout.fillWidth: true
        spacing: 5
        Text { text: parent.label; font.family: Theme.fontFamily; font.pixelSize: 11; font.weight: Font.DemiBold; color: Theme.secondary }
    }

    component FormField: Rectangle {
        id: field
        property string placeholder
        property string value
        property color idleBorder
        property color hoverBorder
        property real idleBorderWidth: 1
        signal edited(string text)
        readonly property bool lit: fieldHover.hovered
        Layout.fillWidth: true
        implicitHeight: input.implicitHeight + 16
        radius: 8
        color: lit ? Look.alpha(root.surfaceLight, 0.85) : root.surfaceDark
        border.width: lit ? 1.5 : idleBorderWidth
        border.color: lit ? hoverBorder : idleBorder
        // The field's fill, border and its width follow the pointer in one short ease.
        Behavior on color { enabled: Look.animate; ColorAnimation { duration: 150; easing.type: Easing.InOutQuad } }
        Behavior on border.color { enabled: Look.animate; ColorAnimation { duration: 150; easing.type: Easing.InOutQuad } }
        Behavior on border.width { enabled: Look.animate; NumberAnimation { duration: 150; easing.type: Easing.InOutQuad } }
        HoverHandler { id: fieldHover }
        Basic.TextField {
            id: input
            x: 10; y: 8; width: parent.width - 20
            padding: 0
            background: null
            color: "white"
            placeholderText: field.placeholder
            placeholderTextColor: Look.alpha(Theme.secondary, 0.8)
            font.family: Theme.fontFamily
            font.pixelSize: 13
            text: field.value
            onTextEdited: field.edited(text)
        }
    }
}
