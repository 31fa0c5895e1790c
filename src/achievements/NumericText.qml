import QtQuick
import Sorvana.Ui

// A figure whose changes roll: the old figure leaves upwards, fading, as the new one comes in from
// below, whether the number grew or shrank. A figure that keeps changing (a count that runs frame
// by frame) already moves: it is shown as it comes, and rolls again once it has stood still.
// Without transitions it changes in place.
Item {
    id: root
    property string text
    property alias font: shown.font
    property color color: Theme.primary

    implicitWidth: Math.max(shown.implicitWidth, rolling ? leaving.implicitWidth : 0)
    implicitHeight: shown.implicitHeight
    clip: rolling

    property bool rolling: false
    property string previous
    property bool ready: false
    // The first figure is there from the start; it does not roll in.
    Component.onCompleted: {
        previous = text
        ready = true
    }
    property double lastChange: 0
    // A change that follows the one before within this time is part of a running count.
    readonly property int stillMs: 120

    onTextChanged: {
        const now = Date.now()
        const counting = now - lastChange < stillMs
        lastChange = now
        if (ready && Look.animate && !counting && !rolling && previous !== text) {
            leaving.text = previous
            roll.restart()
        }
        previous = text
    }

    Text {
        id: leaving
        visible: root.rolling
        font: shown.font
        color: root.color
    }
    Text {
        id: shown
        text: root.text
        color: root.color
    }

    ParallelAnimation {
        id: roll
        onStarted: root.rolling = true
        onFinished: root.rolling = false
        onStopped: root.rolling = false
        Spring { target: leaving; property: "y"; from: 0; to: -shown.implicitHeight * 0.6; response: 0.35; dampingFraction: 1 }
        NumberAnimation { target: leaving; property: "opacity"; from: 1; to: 0; duration: 220; easing.type: Easing.OutQuad }
        Spring { target: shown; property: "y"; from: shown.implicitHeight * 0.6; to: 0; response: 0.35; dampingFraction: 1 }
        NumberAnimation { target: shown; property: "opacity"; from: 0; to: 1; duration: 260; easing.type: Easing.InQuad }
    }
}
