import QtQuick
import Qt5Compat.GraphicalEffects

// The divider's soft glow: a blurred band a little wider than the line. A document of its own so
// that a renderer which draws no shader effects never reads the effects' types.
Item {
    id: glow
    property color glowColor

    Rectangle {
        id: glowSource
        anchors.fill: parent
        anchors.margins: 4
        color: glow.glowColor
        visible: false
    }
    FastBlur {
        anchors.fill: parent
        source: glowSource
        radius: 6
        transparentBorder: true
    }
}
