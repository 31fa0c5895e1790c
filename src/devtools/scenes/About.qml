import QtQuick
import Sorvana.Achievements

// The About screen; --prop egg=true taps the flag five times (confetti, the achievement and its
// toast):
//   sorvana-shot src/devtools/scenes/About.qml out.png --prop egg=true --wait 900
Item {
    id: scene
    width: 1000
    height: 720
    property bool egg: false

    AboutView { id: about; anchors.fill: parent }

    AchievementCelebrationStack {
        anchors.top: parent.top
        anchors.topMargin: 22
        anchors.right: parent.right
        anchors.rightMargin: 28
        z: 400
    }

    Timer {
        interval: 200
        running: scene.egg
        onTriggered: {
            for (let i = 0; i < 5; ++i)
                about.tapFlag()
        }
    }
}
