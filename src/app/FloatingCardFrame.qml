import QtQuick
import Sorvana.Ui

// The content of a floating card's window: the card at its own size, and around it the room its
// shadow takes, so the window (transparent, without a frame) is larger than the card by that
// room. The card's content goes inside; it is drawn once more, blurred and shifted, as the shadow.
// Where no compositing manager runs, a window cannot be transparent (its clear parts show black):
// there the window is the card's own size, without a shadow, and takes the card's colour
// (`windowColor`) behind its rounded corners.
Item {
    id: frame

    property real cardWidth
    property real cardHeight
    property color shadowColor: Qt.rgba(0, 0, 0, 0.3)
    property real shadowRadius: 24
    property real shadowOffsetY: 12
    // The card's colour: the window's where it cannot be transparent.
    property color cardColor: Qt.rgba(20 / 255, 30 / 255, 25 / 255, 1)
    readonly property bool translucent: Look.translucentWindows
    readonly property color windowColor: translucent ? "transparent" : Qt.rgba(cardColor.r, cardColor.g, cardColor.b, 1)
    default property alias content: card.data

    // The blur reaches about 1.6 radii beyond the card; the offset moves it down.
    readonly property real sideRoom: translucent ? Math.ceil(shadowRadius * 1.6) : 0
    readonly property real topRoom: translucent ? Math.max(0, sideRoom - shadowOffsetY) : 0
    readonly property real bottomRoom: translucent ? sideRoom + shadowOffsetY : 0

    implicitWidth: cardWidth + 2 * sideRoom
    implicitHeight: cardHeight + topRoom + bottomRoom

    Item {
        id: card
        objectName: "card"
        x: frame.sideRoom
        y: frame.topRoom
        width: frame.cardWidth
        height: frame.cardHeight
        layer.enabled: frame.translucent
        layer.effect: Shadow { shadowColor: frame.shadowColor; shadowRadius: frame.shadowRadius; offsetY: frame.shadowOffsetY }
    }
}
