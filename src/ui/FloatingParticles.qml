import QtQuick
import Sorvana.Ui

// Forty faint white dots rising slowly from below the area to above it, each at its own pace and
// after its own delay, fading in as they rise and starting again from below (behind the
// dashboard's start screen and the About screen). Only drawn where the caller shows it.
// One clock moves them all, on the window's ambient beat, and only while they can be seen (see
// AmbientClock), each on whole pixels.
Item {
    id: root
    // Whether the caller lets the dots move.
    property bool running: true
    readonly property bool animating: clock.ticking
    clip: true

    AmbientClock {
        id: clock
        running: root.running
    }

    Repeater {
        model: 40
        delegate: Rectangle {
            readonly property real size: 3 + Math.random() * 5
            readonly property real across: Math.random()
            readonly property real delay: Math.random() * 15000
            readonly property real duration: 10000 + Math.random() * 15000
            // 0 below the area, 1 above it.
            readonly property real rise: clock.elapsed < delay ? 0 : ((clock.elapsed - delay) % duration) / duration
            width: size
            height: size
            radius: size / 2
            color: "white"
            x: Math.round(across * root.width)
            y: Math.round(root.height + 20 - rise * (root.height + 40))
            opacity: 0.15 * rise
        }
    }
}
