import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Core
import Sorvana.Ui

// A result card of the summary: the tool's symbol, title, big figure and subtitle, the depth the
// figure was measured at, and an arrow under the pointer; a click opens the tool. The summary
// brings it in through DashboardEntrance.
Rectangle {
    id: card
    property string title
    property string icon
    property color accent: Theme.appGreen
    property string value
    property string subtitle
    property bool isLoading: false
    property string confidence: "" // a depth raw value, or empty for no badge
    signal clicked()

    readonly property bool hovered: area.containsMouse
    readonly property var depthColors: ({ "safe": Qt.rgba(0.12, 0.65, 0.25, 1), "complete": Qt.rgba(0.85, 0.40, 0.00, 1), "deep": Qt.rgba(0.78, 0.12, 0.10, 1) })

    implicitHeight: content.implicitHeight + 28
    radius: 14
    color: Look.premium ? Qt.rgba(20 / 255, 30 / 255, 25 / 255, hovered ? 1 : 0.98) : Theme.windowBackground
    border.width: 1
    border.color: hovered ? Look.alpha(accent, 0.5) : Look.alpha(Theme.secondary, 0.1)
    scale: hovered ? 1.018 : 1
    Behavior on scale { enabled: Look.animate; Spring { response: 0.32; dampingFraction: 0.82 } }
    // It stands on a soft shadow that deepens under the pointer.
    layer.enabled: true
    layer.effect: Shadow { shadowColor: Qt.rgba(0, 0, 0, card.hovered ? 0.1 : 0.05); shadowRadius: card.hovered ? 10 : 5; offsetY: card.hovered ? 5 : 2 }

    Column {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 14
        anchors.leftMargin: 18
        anchors.rightMargin: 18
        spacing: 10
        Item {
            width: parent.width
            height: Math.max(icon.height, arrow.height)
            SymbolIcon { id: icon; symbol: card.icon; size: Theme.title2Size; color: card.accent }
            SymbolIcon {
                id: arrow
                anchors.right: parent.right
                symbol: "arrow.right.circle.fill"
                size: Theme.title3Size
                color: card.hovered ? card.accent : Look.alpha(Theme.secondary, 0.3)
                opacity: card.hovered ? 1 : 0
            }
        }
        Column {
            width: parent.width
            spacing: 3
            Text {
                text: card.title
                color: Theme.secondary
                font.family: Theme.fontFamily
                font.pixelSize: 15
                font.weight: Font.DemiBold
                width: parent.width
                elide: Text.ElideRight
            }
            Item {
                visible: card.isLoading
                width: parent.width
                height: 34
                PremiumLoadingSpinner { anchors.verticalCenter: parent.verticalCenter; size: 20; lineWidth: 2.5; tint: card.accent; isAnimating: card.isLoading }
            }
            Text {
                objectName: "cardValue"
                visible: !card.isLoading
                width: parent.width
                text: card.value
                color: Theme.primary
                font.family: Theme.fontFamily
                font.pixelSize: 28
                font.bold: true
                // A figure fits on its line; a sentence ("Everything Is Optimized!") that does
                // not goes on to a second one.
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Text {
                objectName: "cardSubtitle"
                width: parent.width
                text: card.subtitle
                color: Theme.secondary
                font.family: Theme.fontFamily
                font.pixelSize: 13
                font.weight: Font.Medium
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Rectangle {
                objectName: "confidenceBadge"
                visible: card.confidence !== ""
                readonly property color tone: card.depthColors[card.confidence] || Theme.appGreen
                width: badgeRow.implicitWidth + 14
                height: badgeRow.implicitHeight + 6
                radius: height / 2
                color: Look.alpha(tone, 0.12)
                // What the depth says of the figure, in a help tag while the pointer is on the
                // badge (the card's area above it takes the hover).
                readonly property bool pointed: {
                    if (!area.containsMouse || !visible)
                        return false
                    const p = mapFromItem(area, area.mouseX, area.mouseY)
                    return p.x >= 0 && p.y >= 0 && p.x < width && p.y < height
                }
                Basic.ToolTip.visible: pointed
                Basic.ToolTip.delay: 800
                Basic.ToolTip.text: card.confidence !== "" ? Strings.format(qsTr("dashboard_confidence_help"), [qsTr("scan_" + card.confidence).toLowerCase()]) : ""
                Row {
                    id: badgeRow
                    anchors.centerIn: parent
                    spacing: 4
                    SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "shield.lefthalf.filled"; size: 9; weight: Font.DemiBold; color: parent.parent.tone }
                    Text {
                        text: qsTr("dashboard_confidence") + ": " + (card.confidence !== "" ? qsTr("scan_" + card.confidence) : "")
                        color: parent.parent.tone
                        font.family: Theme.fontFamily
                        font.pixelSize: 10
                        font.weight: Font.DemiBold
                    }
                }
            }
        }
    }

    PressArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: card.clicked()
    }
}
