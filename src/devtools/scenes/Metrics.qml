import QtQuick
import Sorvana.Achievements
import Sorvana.Devtools

// The metrics screen over fixture settings, one face at a time:
//   sorvana-shot src/devtools/scenes/Metrics.qml out.png --prop face=positions --prop height=2300 --size 1000x2300
// Faces: "viewOnly", "waiting", "updating", "positions", "empty". --prop options=true opens the
// options, --prop confirm=metrics|records adds the question before a reset, --prop toast=<id>
// shows celebrations over the screen (ids separated by commas). The cards collapse with
// --set metrics_ranking_expanded=false (and the two others). The look follows
// --set appVisual=premium|system.
Item {
    id: scene
    width: 1000
    height: 1500
    property string face: "positions"
    property bool options: false
    property string confirm: ""
    property string toast: ""

    MetricsSceneFixture { id: fixture }
    Component.onCompleted: fixture.face = scene.face

    Loader {
        id: loader
        anchors.fill: parent
        active: fixture.screenState !== null
        sourceComponent: MetricsView {
            screenState: fixture.screenState
        }
    }

    // Made after the fixture's settings, as the achievements service reads them when it starts.
    Loader {
        anchors.top: parent.top
        anchors.topMargin: 22
        anchors.right: parent.right
        anchors.rightMargin: 28
        z: 400
        active: fixture.screenState !== null
        sourceComponent: AchievementCelebrationStack {}
    }

    Timer {
        interval: 300
        running: true
        onTriggered: {
            if (scene.options)
                loader.item.showingSettings = true
            if (scene.confirm !== "")
                fixture.screenState.requestReset(scene.confirm)
            for (const id of scene.toast.split(",").filter(t => t !== ""))
                fixture.celebrate(id)
        }
    }
}
