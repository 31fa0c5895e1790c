import QtQuick
import Sorvana.Ui

// A value that follows `target` along an ease-in-out of `duration` milliseconds, stepped on the
// window's ambient beat: a gauge that moves makes one frame a beat, twelve and a half a second,
// where an Animation makes one at every turn of the render loop, and with the software renderer
// each frame is painted by the processor. Between moves it makes no frame at all; while it
// cannot be seen it stands where it was and goes on when it can be. With `animated` off it takes
// each target at once.
Item {
    id: ease
    property real target: 0
    property int duration: 1000
    property bool animated: true
    // The least change worth a frame (a pixel of what it moves, say): a beat that would move the
    // value by less draws nothing, so a move of a few pixels takes a few frames, not a beat's
    // worth of frames that each move it by a fraction of a pixel. Its end is always drawn.
    property real resolution: 0
    // What to draw: from where the last move started towards `target`.
    readonly property real value: shown
    readonly property bool moving: clock.running

    property real shown: 0
    property real from: 0
    property real startedAt: 0

    function eased(t) { return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t) }

    onTargetChanged: {
        if (!animated || duration <= 0) {
            clock.running = false
            shown = target
            return
        }
        if (target === shown && !clock.running)
            return
        from = shown
        startedAt = clock.elapsed
        clock.running = true
    }
    // The value it is made with is where it stands, not a move.
    Component.onCompleted: {
        clock.running = false
        shown = target
    }

    AmbientClock {
        id: clock
        running: false
        onElapsedChanged: {
            if (!running)
                return
            const t = Math.min(1, (elapsed - ease.startedAt) / ease.duration)
            if (t >= 1) {
                ease.shown = ease.target
                running = false
                return
            }
            const next = ease.from + (ease.target - ease.from) * ease.eased(t)
            if (Math.abs(next - ease.shown) >= ease.resolution)
                ease.shown = next
        }
    }
}
