import QtQuick
import QtQuick.Shapes

// The border of a rounded rectangle painted with a linear gradient from its top-leading to its
// bottom-trailing corner, the gradient's stops given inside it: a ring `lineWidth` wide along the
// inside of the item's edge, corners included, on every renderer (a Rectangle's border takes one
// colour only).
//   DiagonalStroke { anchors.fill: parent; radius: 16; lineWidth: 1.5; GradientStop { … } … }
Shape {
    id: root
    property real radius: 0
    property real lineWidth: 1
    default property alias stops: gradient.stops
    readonly property real r: Math.max(0, Math.min(radius, width / 2, height / 2))
    readonly property real w: Math.max(0, Math.min(lineWidth, width / 2, height / 2))
    readonly property real ri: Math.max(0, r - w)

    antialiasing: true
    layer.samples: 4
    ShapePath {
        strokeColor: "transparent"
        strokeWidth: 0
        fillRule: ShapePath.OddEvenFill
        fillGradient: LinearGradient { id: gradient; x1: 0; y1: 0; x2: root.width; y2: root.height }
        // The outer edge…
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
        // …and the inner one, whose inside stays unpainted.
        PathMove { x: root.w + root.ri; y: root.w }
        PathLine { x: root.width - root.w - root.ri; y: root.w }
        PathArc { x: root.width - root.w; y: root.w + root.ri; radiusX: root.ri; radiusY: root.ri }
        PathLine { x: root.width - root.w; y: root.height - root.w - root.ri }
        PathArc { x: root.width - root.w - root.ri; y: root.height - root.w; radiusX: root.ri; radiusY: root.ri }
        PathLine { x: root.w + root.ri; y: root.height - root.w }
        PathArc { x: root.w; y: root.height - root.w - root.ri; radiusX: root.ri; radiusY: root.ri }
        PathLine { x: root.w; y: root.w + root.ri }
        PathArc { x: root.w + root.ri; y: root.w; radiusX: root.ri; radiusY: root.ri }
    }
}
