import QtQuick
import Sorvana.Ui

// The clock of an ambient motion (a backdrop that drifts or a mark that breathes while nothing
// else moves): `elapsed` counts the milliseconds of motion, a step at each AmbientBeat, and only
// while the motion can be seen: the clock's item shown, its window neither hidden nor minimised,
// and the window's content not under a modal layer (Look.windowCovered). Held, it stands still
// and goes on from where it stood.
// A motion bound to it makes one frame a beat, twelve and a half a second shared by every ambient motion of
// the window, where an Animation makes one at every turn of the render loop: with the software
// renderer each frame is painted by the processor, and a faint drift needs no more.
Item {
    id: clock
    // Whether the caller wants the motion now (its own conditions: the look, the active window).
    property bool running: true
    property real elapsed: 0
    readonly property bool ticking: running && visible && Window.window !== null
        && Window.visibility !== Window.Hidden && Window.visibility !== Window.Minimized && !Look.windowCovered

    onTickingChanged: ticking ? AmbientBeat.hold(clock) : AmbientBeat.release(clock)
    Component.onCompleted: if (ticking) AmbientBeat.hold(clock)
    Component.onDestruction: AmbientBeat.release(clock)
    Connections {
        target: AmbientBeat
        enabled: clock.ticking
        function onBeat(ms) { clock.elapsed += ms }
    }
}
