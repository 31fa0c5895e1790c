import QtQuick
import Sorvana.Ui
import Qt5Compat.GraphicalEffects

// A soft shadow (or, with no offset, a glow) around an item's content, for `layer.effect`.
// `radius` is the blur radius in points as the look describes it; a clear colour or radius 0
// draws nothing.
DropShadow {
    property color shadowColor: "transparent"
    property real shadowRadius: 0
    property real offsetX: 0
    property real offsetY: 0

    transparentBorder: true
    color: shadowColor
    horizontalOffset: offsetX
    verticalOffset: offsetY
    radius: shadowColor.a > 0 ? shadowRadius * 1.6 : 0
    samples: Math.min(65, 1 + Math.ceil(radius) * 2)
    cached: false
}
