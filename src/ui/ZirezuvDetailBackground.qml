import QtQuick
import Sorvana.Ui

// The backdrop of the detail area: the dark surface under a diagonal wash of the accent, from the
// top-leading to the bottom-trailing corner, fading to a touch of black.
Item {
    id: root
    property color appGreen: Theme.appGreen

    Rectangle {
        anchors.fill: parent
        color: Theme.premiumSurfaceDark
    }
    DiagonalWash {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: Look.alpha(root.appGreen, 0.12) }
            GradientStop { position: 0.5; color: Look.alpha(root.appGreen, 0.05) }
            GradientStop { position: 1.0; color: Qt.rgba(0, 0, 0, 0.12) }
        }
    }
}
