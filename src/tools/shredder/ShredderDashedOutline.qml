import QtQuick
import QtQuick.Shapes
import Sorvana.Ui
import Sorvana.Tools.Shredder

Shape {
    id: outline
    property color strokeColor: "transparent"
    readonly property real r: 16
    readonly property real i: 1 // drawn just inside the edge
    ShapePath {
        strokeColor: outline.strokeColor
        strokeWidth: 2
        fillColor: "transparent"
        strokeStyle: ShapePath.DashLine
        dashPattern: [4, 4]
        startX: outline.r; startY: outline.i
        PathLine { x: outline.width - outline.r; y: outline.i }
        PathArc { x: outline.width - outline.i; y: outline.r; radiusX: outline.r - outline.i; radiusY: outline.r - outline.i }
        PathLine { x: outline.width - outline.i; y: outline.height - outline.r }
        PathArc { x: outline.width - outline.r; y: outline.height - outline.i; radiusX: outline.r - outline.i; radiusY: outline.r - outline.i }
        PathLine { x: outline.r; y: outline.height - outline.i }
        PathArc { x: outline.i; y: outline.height - outline.r; radiusX: outline.r - outline.i; radiusY: outline.r - outline.i }
        PathLine { x: outline.i; y: outline.r }
        PathArc { x: outline.r; y: outline.i; radiusX: outline.r - outline.i; radiusY: outline.r - outline.i }
    }
}
