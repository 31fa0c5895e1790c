import QtQuick
import Sorvana.Ui

// The content of a floating card's window: the card at its own size, and around it the room its
// shadow takes, so the window (transparent, without a frame) is larger than the card by that
// room. The card's content goes inside; it is drawn once more, blurred and shifted, as the shadow.
Item {
    id: frame

    property real cardWidth
    property real cardHeight
    property color shadowColor: Qt.rgba(0, 0, 0, 0.3)
    property real shadowRadius: 24
    property real shadowOffsetY: 12
    default property alias content: card.data

    // The blur reaches about 1.6 radii beyond the card; the offset moves it down.
    readonly property real sideRoom: Math.ceil(shadowRadius * 1.6)
    readonly property real topRoom: Math.max(0, sideRoom - shadowOffsetY)
    readonly property real bottomRoom: sideRoom + shadowOffsetY

    implicitWidth: cardWidth + 2 * sideRoom
    implicitHeight: cardHeight + topRoom + bottomRoom

    Item {
        id: card
        objectName: "card"
        x: frame.sideRoom
        y: frame.topRoom
        width: frame.cardWidth
        height: frame.cardHeight
        layer.enabled: true
        layer.effect: Shadow { shadowColor: frame.shadowColor; shadowRadius: frame.shadowRadius; offsetY: frame.shadowOffsetY }
    }
}
