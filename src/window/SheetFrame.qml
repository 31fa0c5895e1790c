import QtQuick
import Sorvana.Ui

// A modal sheet: the window dimmed behind a centred card; clicks never reach the content below.
Item {
    id: frame
    default property alias content: card.data
    property real cardWidth: 520
    property real cardHeight: 420

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.45)
        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; hoverEnabled: true }
    }
    Rectangle {
        id: card
        anchors.centerIn: parent
        width: frame.cardWidth
        height: frame.cardHeight
        radius: 16
        color: Qt.rgba(26 / 255, 42 / 255, 33 / 255, 1)
        border.color: Qt.rgba(1, 1, 1, 0.08)
    }
}
