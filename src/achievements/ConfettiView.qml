import QtQuick
import Sorvana.Ui

// Sixty pieces of confetti that burst from above the top centre and fall out of the bottom edge,
// each with its own colour, size, delay, pace, landing place and spin. The owner removes it.
Item {
    id: root
    property bool animate: false
    readonly property var colors: [Theme.appGreen, "#ffcc00", "#0a84ff", "white", Theme.appGreen, "#ffcc00"]

    readonly property real springResponse: 2 * Math.PI / Math.sqrt(40)
    readonly property real springDamping: 5 / (2 * Math.sqrt(40))

    function random(lo, hi) { return lo + Math.random() * (hi - lo) }

    Component.onCompleted: animate = true

    Repeater {
        model: 60
        Rectangle {
            id: piece
            readonly property real endX: root.random(0, root.width)
            readonly property real delay: root.random(0, 500)
            readonly property real pace: root.random(0.5, 1.5)
            readonly property real spin: root.random(1000, 3000)
            readonly property real startAngle: root.random(0, 360)
            width: root.random(6, 10)
            height: root.random(12, 20)
            color: root.colors[Math.floor(Math.random() * root.colors.length)]
            rotation: startAngle
            x: (root.animate ? endX : root.width * 0.5) - width / 2
            y: (root.animate ? root.height + 50 : -50) - height / 2
            // A spring of mass 1, stiffness 40 and damping 5 (a response of 2π/√40 s, damped to
            // 0.4 of critical, so pieces overshoot on their way), played at the piece's pace.
            Behavior on x { SequentialAnimation { PauseAnimation { duration: piece.delay } Spring { response: root.springResponse / piece.pace; dampingFraction: root.springDamping } } }
            Behavior on y { SequentialAnimation { PauseAnimation { duration: piece.delay } Spring { response: root.springResponse / piece.pace; dampingFraction: root.springDamping } } }
            RotationAnimation on rotation {
                running: true
                loops: Animation.Infinite
                from: piece.startAngle
                to: piece.startAngle + 360
                duration: piece.spin
            }
        }
    }
}
