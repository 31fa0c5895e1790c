import QtQuick
import Sorvana.Ui
import Sorvana.Dashboard

// The health gauge: a 120-degree bow over the top, filled up to the score in a red-to-green
// gradient with a dot at its end, and the score in percent above it. The fill sweeps up when the
// gauge appears and moves to a new score when it changes.
Item {
    id: root
    property real score: 0
    property real animatedProgress: 0
    property real dotProgress: 0
    property real dotScale: 0
    readonly property real startAngle: 210
    readonly property real sweepAngle: 120

    // The fill sweeps in on a slower, springier curve when the gauge appears (response 1.2,
    // damping 0.72) than when it moves to a new score (0.9, 0.75).
    property bool appeared: false
    Behavior on animatedProgress { enabled: Look.animate; Spring { response: root.appeared ? 0.9 : 1.2; dampingFraction: root.appeared ? 0.75 : 0.72 } }
    Behavior on dotScale { enabled: Look.animate; Spring { response: root.appeared ? 0.9 : 1.2; dampingFraction: root.appeared ? 0.75 : 0.72 } }

    Component.onCompleted: {
        dotProgress = score
        appearTimer.start()
    }
    onScoreChanged: {
        appearTimer.stop()
        appeared = true
        dotProgress = score
        dotScale = 0
        animatedProgress = score
        dotScale = 1
    }
    Timer {
        id: appearTimer
        interval: 120
        onTriggered: {
            root.animatedProgress = root.score
            root.dotScale = 1
        }
    }
    onAnimatedProgressChanged: canvas.requestPaint()
    onDotScaleChanged: canvas.requestPaint()

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        y: -10
        text: Math.floor(root.animatedProgress) + "%"
        color: HealthCard.scoreColorOf(root.animatedProgress)
        font.family: Theme.fontFamily
        font.pixelSize: 28
        font.bold: true
    }

    Canvas {
        id: canvas
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const w = width, h = height
            const cx = w / 2, cy = h
            const r = Math.min(2 * h, w) / 2 - 8
            const rad = d => d * Math.PI / 180
            ctx.lineWidth = 7
            ctx.lineCap = "round"
            ctx.strokeStyle = Qt.rgba(1, 1, 1, 0.08)
            ctx.beginPath()
            ctx.arc(cx, cy, r, rad(root.startAngle), rad(root.startAngle + root.sweepAngle), false)
            ctx.stroke()
            if (root.animatedProgress > 0) {
                const g = ctx.createLinearGradient(0, h, w, h)
                g.addColorStop(0, Qt.rgba(1, 0.23, 0.19, 1))
                g.addColorStop(0.5, Qt.rgba(1, 0.58, 0, 1))
                g.addColorStop(1, Qt.rgba(0.12, 0.65, 0.25, 1))
                ctx.strokeStyle = g
                ctx.beginPath()
                ctx.arc(cx, cy, r, rad(root.startAngle), rad(root.startAngle + root.sweepAngle * root.animatedProgress / 100), false)
                ctx.stroke()
            }
            if (root.dotProgress > 0 && root.dotScale > 0) {
                const a = rad(root.startAngle + root.sweepAngle * root.dotProgress / 100)
                const px = cx + r * Math.cos(a), py = cy + r * Math.sin(a)
                ctx.fillStyle = Qt.rgba(1, 1, 1, 0.9)
                ctx.beginPath()
                ctx.arc(px, py, 18.75 * root.dotScale / 2, 0, 2 * Math.PI)
                ctx.fill()
                ctx.fillStyle = HealthCard.scoreColorOf(root.dotProgress)
                ctx.beginPath()
                ctx.arc(px, py, 9.375 * root.dotScale / 2, 0, 2 * Math.PI)
                ctx.fill()
            }
        }
    }
}
