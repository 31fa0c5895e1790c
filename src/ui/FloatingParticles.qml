import QtQuick
import Sorvana.Ui

// Forty faint white dots rising slowly from below the area to above it, each at its own pace and
// after its own delay, fading in as they rise and starting again from below (behind the
// dashboard's start screen and the About screen). Only drawn where the caller shows it.
// One clock moves them all, on the window's ambient beat, and only while they can be seen (see
// AmbientClock), each on whole pixels; the field (ParticleField) redraws only the dots that moved.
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

    ParticleField {
        anchors.fill: parent
        count: 40
        elapsed: clock.elapsed
    }
}
