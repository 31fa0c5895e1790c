import QtQuick
import Sorvana.Tools.AIModels

// The AI models screen over the stores of a prepared home (tests/tools/cloud/shots/make-fixture-home.sh):
//   HOME=<home> XDG_DATA_HOME=<home>/.local/share sorvana-shot AIModelsShot.qml out.png
//       --set skipIntro_aimodels=true [--prop face=list|confirm|empty|waiting|scanning|intro]
Item {
    id: shot
    width: 1100
    height: 760
    property string face: "list"
    property bool arranged: false // the manager's flags share one change signal

    QtObject {
        id: busyQueue
        property var queue: ["aiModels"]
        property string activeTitle: "Large Files"
        function isQueued(item) { return item === "aiModels" }
        function prioritize(item) {}
        function cancel(item) {}
    }

    AIManager {
        id: ai
        onIsScanningChanged: if (!shot.arranged && !isScanning && hasScanned && modelCount > 0) {
            shot.arranged = true
            ai.toggleSelection(ai.data(ai.index(1, 0), 257)) // one model left out
            if (shot.face === "confirm")
                Qt.callLater(view.requestClean)
        }
    }
    AIModelsView {
        id: view
        anchors.fill: parent
        manager: ai
        queue: shot.face === "waiting" ? busyQueue : null
    }
}
