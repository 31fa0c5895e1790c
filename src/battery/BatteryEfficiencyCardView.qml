import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Sorvana.Ui
import Sorvana.Core

// The battery's wear against the community average of its model (or what its cycle count leads
// one to expect): tier badge, the metric tiles, a tip and the refresh of the statistics. Every
// figure and the grade come from the manager's `efficiency`.
Item {
    id: cardView
    property QtObject manager: null
    property color accent: Qt.rgba(0.12, 0.65, 0.25, 1)
    readonly property var e: manager ? manager.efficiency : ({})
    readonly property color tierColor: e.tier === 0 ? Qt.rgba(0.12, 0.65, 0.25, 1) : e.tier === 2 ? Theme.orange : Qt.rgba(1, 0.8, 0, 1)
    property bool isHovering: hover.hovered

    implicitHeight: column.implicitHeight + 36
    Component.onCompleted: if (manager) manager.loadCommunityStats()

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: Look.premium ? Qt.rgba(26 / 255, 42 / 255, 33 / 255, 1) : Theme.controlBackground
        border.width: 1
        border.color: cardView.isHovering ? Look.alpha(cardView.accent, 0.6) : Look.alpha("gray", 0.18)
    }
    HoverHandler { id: hover }

    component Tile: Rectangle {
        id: tile
        property string symbol
        property color symbolColor
        property string title
        property string value
        property string subtitle
        // The health tile sets its subtitle beside the value, on the value's baseline.
        property bool subtitleBesideValue: false
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 10
        Layout.minimumHeight: 74
        implicitHeight: Math.max(74, tileColumn.implicitHeight + 20)
        radius: 10
        color: Look.alpha(Theme.secondary, 0.08)
        default property alias extra: tileColumn.data
        Column {
            id: tileColumn
            x: 10; y: 10
            width: parent.width - 20
            spacing: 4
            Row {
                spacing: 5
                SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: tile.symbol; size: 11; color: tile.symbolColor }
                Text { text: tile.title; elide: Text.ElideRight; font.family: Theme.fontFamily; font.pixelSize: 11; font.weight: Font.DemiBold; color: Theme.secondary }
            }
            Row {
                spacing: 6
                Text { id: valueText; visible: text !== ""; text: tile.value; font.family: Theme.fontFamily; font.pixelSize: 14; font.bold: true; color: Theme.primary }
                Text {
                    visible: tile.subtitleBesideValue && text !== ""
                    anchors.baseline: valueText.baseline
                    text: tile.subtitle
                    font.family: Theme.fontFamily; font.pixelSize: 11; color: Look.alpha(Theme.secondary, 0.85)
                }
            }
            Text { visible: !tile.subtitleBesideValue && text !== ""; text: tile.subtitle; font.family: Theme.fontFamily; font.pixelSize: 11; color: Look.alpha(Theme.secondary, 0.85) }
        }
    }

    Column {
        id: column
        x: 18; y: 18
        width: parent.width - 36
        spacing: 16

        RowLayout {
            width: parent.width
            spacing: 12
            Rectangle {
                width: 42; height: 42; radius: 21
                color: Look.alpha(cardView.accent, 0.14)
                SymbolIcon { anchors.centerIn: parent; symbol: "chart.line.uptrend.xyaxis"; size: 19; color: cardView.accent }
            }
            Column {
                Layout.fillWidth: true
                spacing: 3
                Row {
                    spacing: 8
                    Text { text: qsTr("battery_efficiency_scorecard_title"); font.family: Theme.fontFamily; font.pixelSize: 16; font.bold: true; color: Theme.primary }
                    Rectangle {
                        visible: cardView.e.hasEnoughSamples === true
                        anchors.verticalCenter: parent.verticalCenter
                        width: sameModel.implicitWidth + 14; height: sameModel.implicitHeight + 6; radius: height / 2
                        color: Look.alpha(cardView.accent, 0.12)
                        Text { id: sameModel; anchors.centerIn: parent; text: qsTr("battery_efficiency_same_model_badge"); font.family: Theme.fontFamily; font.pixelSize: 10; font.bold: true; color: cardView.accent }
                    }
                }
                Text { text: cardView.e.modelDisplayName || "--"; font.family: Theme.fontFamily; font.pixelSize: 13; color: Theme.secondary }
            }
            Rectangle {
                objectName: "tierBadge"
                width: tierRow.implicitWidth + 20; height: tierRow.implicitHeight + 12; radius: height / 2
                color: Look.alpha(cardView.tierColor, 0.14)
                border.width: 1
                border.color: Look.alpha(cardView.tierColor, 0.3)
                Row {
                    id: tierRow
                    anchors.centerIn: parent
                    spacing: 6
                    SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: cardView.e.tierSymbol || "checkmark.shield.fill"; size: 13; color: cardView.tierColor }
                    Text { anchors.verticalCenter: parent.verticalCenter; text: qsTr(cardView.e.tierTextKey || "battery_efficiency_tier_standard"); font.family: Theme.fontFamily; font.pixelSize: 13; font.bold: true; color: cardView.tierColor }
                }
            }
        }

        Rectangle { width: parent.width; height: 1; color: Theme.tertiary; opacity: 0.4 }

        RowLayout {
            width: parent.width
            spacing: 12
            Tile {
                symbol: "heart.fill"; symbolColor: cardView.accent
                title: qsTr("battery_efficiency_metric_health")
                value: cardView.e.healthText || ""
                subtitle: cardView.e.healthSubtitle || ""
                subtitleBesideValue: true
                Item {
                    width: parent.width; height: 8
                    Rectangle { y: 2; width: parent.width; height: 4; radius: 2; color: Look.alpha(Theme.secondary, 0.18) }
                    Rectangle {
                        y: 2; height: 4; radius: 2
                        width: Math.max(parent.width * (cardView.e.healthFraction || 0), 8)
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: Look.alpha(cardView.accent, 0.85) }
                            GradientStop { position: 1; color: cardView.accent }
                        }
                    }
                }
            }
            Tile {
                symbol: "arrow.triangle.2.circlepath"; symbolColor: Qt.rgba(0.1, 0.65, 0.95, 1)
                title: qsTr("battery_efficiency_metric_cycles")
                value: cardView.e.cyclesText || ""
                subtitle: cardView.e.cyclesSubtitle || ""
            }
            Tile {
                visible: cardView.e.communityComplete === true
                symbol: "person.3.fill"; symbolColor: Qt.rgba(0.69, 0.32, 0.87, 1)
                title: qsTr("battery_efficiency_metric_community_avg")
                value: cardView.e.communityText || ""
                subtitle: cardView.e.communitySubtitle || ""
            }
            Tile {
                visible: cardView.e.communityComplete === true
                symbol: cardView.e.comparisonAhead ? "trophy.fill" : "gauge.with.needle.fill"
                symbolColor: cardView.e.comparisonAhead ? cardView.accent : Theme.orange
                title: qsTr("battery_efficiency_metric_comparison")
                value: cardView.e.comparisonText || ""
                subtitle: cardView.e.comparisonSubtitle || ""
            }
            Rectangle {
                visible: cardView.e.communityComplete !== true
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 10
                Layout.minimumHeight: 74
                implicitHeight: Math.max(74, notEnough.implicitHeight + 20)
                radius: 10
                color: Look.alpha(Theme.secondary, 0.08)
                Column {
                    id: notEnough
                    x: 10; y: 10
                    width: parent.width - 20
                    spacing: 5
                    Row {
                        spacing: 5
                        SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "info.circle"; size: 11; color: Theme.secondary }
                        Text { text: qsTr("battery_efficiency_metric_community_avg"); font.family: Theme.fontFamily; font.pixelSize: 11; font.weight: Font.DemiBold; color: Theme.secondary }
                    }
                    Text { width: parent.width; wrapMode: Text.WordWrap; text: qsTr("battery_efficiency_not_enough_samples"); font.family: Theme.fontFamily; font.pixelSize: 11; color: Look.alpha(Theme.secondary, 0.9) }
                }
            }
        }

        Rectangle {
            width: parent.width
            height: tipRow.implicitHeight + 24
            radius: 10
            color: Look.alpha(cardView.tierColor, 0.08)
            border.width: 1
            border.color: Look.alpha(cardView.tierColor, 0.2)
            RowLayout {
                id: tipRow
                x: 12; y: 12
                width: parent.width - 24
                spacing: 10
                SymbolIcon { symbol: "sparkles"; size: 14; color: cardView.tierColor }
                Text {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: qsTr(cardView.e.tipKey || "battery_efficiency_tip_standard")
                    font.family: Theme.fontFamily; font.pixelSize: 12; color: Look.alpha(Theme.primary, 0.88)
                }
                SymbolIcon {
                    id: refreshIcon
                    symbol: "arrow.clockwise"; size: 12; color: Theme.secondary
                    readonly property bool loading: cardView.manager !== null && cardView.manager.isLoadingCommunityStats === true
                    RotationAnimation on rotation {
                        running: refreshIcon.loading
                        from: 0; to: 360; duration: 1000; loops: Animation.Infinite
                    }
                    // When the request ends the arrow turns back to rest.
                    onLoadingChanged: if (!loading) settle.restart()
                    NumberAnimation { id: settle; target: refreshIcon; property: "rotation"; to: 0; duration: Look.animate ? 350 : 0; easing.type: Easing.InOutQuad }
                    PressArea { anchors.fill: parent; anchors.margins: -4; onClicked: if (cardView.manager) cardView.manager.loadCommunityStats() }
                    HoverHandler { id: refreshHover }
                    Basic.ToolTip.visible: refreshHover.hovered
                    Basic.ToolTip.text: qsTr("battery_efficiency_refresh")
                }
            }
        }
    }
}
