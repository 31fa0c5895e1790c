import QtQuick
import QtQuick.Shapes
import Sorvana.Ui

// A slice of a disc from angle 0, clockwise, over `progress` (0…1) of the full turn; changing
// `progress` inside an animation sweeps it.
Shape {
    id: root
    property real progress: 0
    property color color: Theme.appGreen
    readonly property real clamped: SidebarRules.clampProgress(progress)
    readonly property real radius: Math.min(width, height) / 2

    antialiasing: true
    layer.samples: 4
    ShapePath {
        fillColor: root.clamped > 0 ? root.color : "transparent"
        strokeColor: "transparent"
        strokeWidth: 0
        startX: root.width / 2
        startY: root.height / 2
        PathAngleArc {
            centerX: root.width / 2
            centerY: root.height / 2
            radiusX: root.radius
            radiusY: root.radius
            startAngle: 0
            sweepAngle: root.clamped * 360
            moveToStart: false
        }
        PathLine { x: root.width / 2; y: root.height / 2 }
    }
}
