import QtQuick
import Sorvana.Ui

// The privacy policy viewer (filled in below).
Rectangle {
    id: viewer
    signal dismissed()
    color: Qt.rgba(20 / 255, 30 / 255, 25 / 255, 1)
    radius: 12
}
