import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui

// The activity indicator. In the premium look a glowing arc over a faint track, one turn per
// 0.85 s while transitions are on; in other looks the plain spinning indicator (small up to
// 18 points). Nothing turns while transitions are off.
Item {
    id: root

    property real size: 18
    property real lineWidth: 2
    property color tint: Theme.appGreen
    property string appVisual: Look.appVisual
    property bool isAnimating: false

    readonly property bool premiumLook: appVisual === "premium"
    readonly property bool spinning: Look.transitions && isAnimating
    readonly property real glowRadius: Math.max(size * 0.28, 6)

    implicitWidth: premiumLook ? size : (size <= 18 ? 16 : 32)
    implicitHeight: implicitWidth

    Component.onCompleted: isAnimating = Look.transitions && visible
    // A canvas asked to paint while hidden (a progress panel made before its scan starts) keeps
    // nothing: it paints again as it comes into view.
    onVisibleChanged: {
        isAnimating = Look.transitions && visible
        if (visible) {
            track.requestPaint()
            arc.requestPaint()
        }
    }
    Connections {
        target: Look
        function onTransitionsChanged() { root.isAnimating = Look.transitions }
    }

    Accessible.role: Accessible.Animation

    // The strokes are centred on the circle of the frame and reach half a line width beyond it.
    Item {
        id: premium
        visible: root.premiumLook
        anchors.centerIn: parent
        width: root.size + root.lineWidth
        height: root.size + root.lineWidth

        Canvas {
            id: track
            anchors.fill: parent
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                const r = root.size / 2
                ctx.lineWidth = root.lineWidth
                ctx.lineCap = "butt"
                ctx.strokeStyle = Look.alpha(root.tint, 0.14)
                ctx.beginPath()
                ctx.arc(width / 2, height / 2, r, 0, 2 * Math.PI)
                ctx.stroke()
            }
        }

        Item {
            id: arcHolder
            anchors.fill: parent
            rotation: 0
            layer.enabled: true
            layer.effect: PremiumGlow {
                glowColor: root.tint
                active: Look.transitions
                glowRadius: root.glowRadius
                glowOpacity: 0.36
            }
            Canvas {
                id: arc
                anchors.fill: parent
                onPaint: {
                    const ctx = getContext("2d")
                    ctx.reset()
                    const cx = width / 2, cy = height / 2
                    const r = root.size / 2
                    // The gradient runs clockwise from angle 0 (the conical gradient itself
                    // turns the other way, so its stops are mirrored).
                    const g = ctx.createConicalGradient(cx, cy, 0)
                    g.addColorStop(0.0, root.tint)
                    g.addColorStop(0.5, Look.alpha(root.tint, 0.65))
                    g.addColorStop(1.0, Look.alpha(root.tint, 0.08))
                    ctx.lineWidth = root.lineWidth
                    ctx.lineCap = "round"
                    ctx.strokeStyle = g
                    ctx.beginPath()
                    ctx.arc(cx, cy, r, 0.08 * 2 * Math.PI, 0.72 * 2 * Math.PI)
                    ctx.stroke()
                }
            }
            // A plain animation, not an animator: Qt 6.4's transform animators can crash the
            // scene graph's sync when their target leaves the window while they run.
            NumberAnimation on rotation {
                from: 0
                to: 360
                duration: 850
                loops: Animation.Infinite
                running: root.spinning && root.premiumLook
                onRunningChanged: if (!running) arcHolder.rotation = 0
            }
        }
    }

    Basic.BusyIndicator {
        visible: !root.premiumLook
        anchors.centerIn: parent
        width: root.implicitWidth
        height: root.implicitHeight
        padding: 0
        running: root.spinning
        palette.dark: Theme.secondary
    }

    onTintChanged: { track.requestPaint(); arc.requestPaint() }
    onLineWidthChanged: { track.requestPaint(); arc.requestPaint() }
}
