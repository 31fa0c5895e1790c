import QtQuick
import Sorvana.Ui

// The window's own backdrop, behind its content and behind the detail column in the plain look:
// the panel colour under a diagonal wash of the accent from the top-leading to the
// bottom-trailing corner, darkening towards the end.
Item {
    id: root
    readonly property color appGreen: Qt.rgba(0.12, 0.65, 0.25, 1)

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(20 / 255, 30 / 255, 25 / 255, 1)
    }
    DiagonalWash {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.rgba(0.12, 0.65, 0.25, 0.1) }
            GradientStop { position: 0.5; color: Qt.rgba(0.12, 0.65, 0.25, 0.045) }
            GradientStop { position: 1.0; color: Qt.rgba(0, 0, 0, 0.16) }
        }
    }
}
