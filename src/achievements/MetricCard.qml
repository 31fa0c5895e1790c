import QtQuick
import Sorvana.Ui

// One counter of the metrics screen: a coloured symbol on a round badge, the figure and its
// caption. Under the pointer (transitions on) the badge grows and the frame takes the colour.
Item {
    id: card
    property string title
    property string value
    property string icon
    property color color: Theme.appGreen

    readonly property bool premium: AppSettings.appVisual.value === "premium"
    readonly property bool isHovered: AppSettings.enableTransitions.value === true && hover.hovered

    implicitHeight: content.implicitHeight + 24
    HoverHandler { id: hover }

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: card.premium ? Qt.rgba(20 / 255, 30 / 255, 25 / 255, 0.8) : Theme.controlBackground
        border.width: 1
        border.color: card.mix(Look.alpha(Theme.secondary, 0.15), Look.alpha(card.color, 0.4), card.hoverLevel)
        layer.enabled: card.hoverLevel > 0
        layer.effect: Shadow { shadowColor: Look.alpha(card.color, 0.1 * card.hoverLevel); shadowRadius: 10; offsetY: 5 }
    }
    // The stroke and the shadow follow the pointer together, on one spring.
    property real hoverLevel: isHovered ? 1 : 0
    Behavior on hoverLevel { enabled: AppSettings.enableTransitions.value === true; Spring { response: 0.3; dampingFraction: 0.8 } }
    function mix(a, b, t) {
        const k = Math.max(0, Math.min(1, t))
        return Qt.rgba(a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k)
    }

    Row {
        id: content
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 13
        Rectangle {
            width: 44
            height: 44
            radius: 22
            color: Look.alpha(card.color, 0.15)
            scale: card.isHovered ? 1.1 : 1.0
            Behavior on scale { enabled: AppSettings.enableTransitions.value === true; Spring { response: 0.3; dampingFraction: 0.6 } }
            SymbolIcon { anchors.centerIn: parent; symbol: card.icon; size: 21; color: card.color }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3
            width: content.width - 44 - 13
            NumericText {
                objectName: "metricCardValue"
                text: card.value
                font.family: Theme.roundedFontFamily
                font.pixelSize: 21
                font.bold: true
                color: Theme.primary
            }
            Text {
                objectName: "metricCardTitle"
                width: parent.width
                text: card.title
                font.family: Theme.roundedFontFamily
                font.pixelSize: 14
                color: Theme.secondary
                // Some languages' captions are longer than the column: shown whole, on more lines.
                wrapMode: Text.WordWrap
            }
        }
    }
}
