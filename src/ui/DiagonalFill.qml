import QtQuick
import QtQuick.Shapes

// A rounded rectangle filled with a linear gradient from its top-leading to its bottom-trailing
// corner, the gradient's stops given inside it. The fill keeps to the rounded shape, corners
// included, on every renderer (a turned gradient rectangle would need a clip to the corners).
//   DiagonalFill { anchors.fill: parent; radius: 18; GradientStop { position: 0; color: … } … }
Shape {
    id: root
    property real radius: 0
    default property alias stops: gradient.stops
    readonly property real r: Math.max(0, Math.min(radius, width / 2, height / 2))

    antialiasing: true
    layer.samples: 4
    ShapePath {
        strokeColor: "transparent"
        strokeWidth: 0
        fillGradient: LinearGradient { id: gradient; x1: 0; y1: 0; x2: root.width; y2: root.height }
        startX: root.r
        startY: 0
        PathLine { x: root.width - root.r; y: 0 }
        PathArc { x: root.width; y: root.r; radiusX: root.r; radiusY: root.r }
        PathLine { x: root.width; y: root.height - root.r }
        PathArc { x: root.width - root.r; y: root.height; radiusX: root.r; radiusY: root.r }
        PathLine { x: root.r; y: root.height }
        PathArc { x: 0; y: root.height - root.r; radiusX: root.r; radiusY: root.r }
        PathLine { x: 0; y: root.r }
        PathArc { x: root.r; y: 0; radiusX: root.r; radiusY: root.r }
    }
}
