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
    // under a change: there the backdrop is an opaque picture (DiagonalBackdrop), so the motion
    // over it (the rising dots) repaints a copy of it and nothing behind it. The picture is laid
    // down in bands of `band` pixels, each its own item: the dots are scattered over the whole
    // height, and one picture under all of them is copied back through the lines of every dot at
    // once, a copy long enough for the painter to hand it to its thread pool in pieces, waking
    // threads at every beat; a band holds a few dots' lines, which it copies in place.
    readonly property int band: 40
    readonly property bool softwareRenderer: GraphicsInfo.api === GraphicsInfo.Software

    Column {
        objectName: "detailBackdropPicture"
        anchors.fill: parent
        visible: root.softwareRenderer
        Repeater {
            model: root.softwareRenderer ? Math.ceil(root.height / root.band) : 0
            delegate: DiagonalBackdrop {
                required property int index
                width: root.width
                height: Math.min(root.band, root.height - index * root.band)
                sheet: Qt.rect(0, -index * root.band, root.width, root.height)
                baseColor: Theme.premiumSurfaceDark
                washStart: root.washStart
                washMiddle: root.washMiddle
                washEnd: root.washEnd
            }
        }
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
