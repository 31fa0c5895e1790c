import QtQuick
import Sorvana.Ui

// The backdrop of the detail area: the dark surface under a diagonal wash of the accent, from the
// top-leading to the bottom-trailing corner, fading to a touch of black.
Item {
    id: root
    property color appGreen: Theme.appGreen
    readonly property color washStart: Look.alpha(root.appGreen, 0.12)
    readonly property color washMiddle: Look.alpha(root.appGreen, 0.05)
    readonly property color washEnd: Qt.rgba(0, 0, 0, 0.12)
    // The software renderer paints every frame with the processor and repaints whatever lies
    // under a change: there the backdrop is one opaque picture (DiagonalBackdrop), so the motion
    // over it (the rising dots) repaints a copy of it and nothing behind it.
    readonly property bool softwareRenderer: GraphicsInfo.api === GraphicsInfo.Software

    DiagonalBackdrop {
        objectName: "detailBackdropPicture"
        anchors.fill: parent
        visible: root.softwareRenderer
        baseColor: Theme.premiumSurfaceDark
        washStart: root.washStart
        washMiddle: root.washMiddle
        washEnd: root.washEnd
    }
    Rectangle {
        anchors.fill: parent
        visible: !root.softwareRenderer
        color: Theme.premiumSurfaceDark
    }
    DiagonalWash {
        anchors.fill: parent
        visible: !root.softwareRenderer
        gradient: Gradient {
            GradientStop { position: 0.0; color: root.washStart }
            GradientStop { position: 0.5; color: root.washMiddle }
            GradientStop { position: 1.0; color: root.washEnd }
        }
    }
}
