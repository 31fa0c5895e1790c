import QtQuick
import Sorvana.Tools.Cloud

// The cloud-file screen over the fixture provider of a prepared home (make-fixture-home.sh):
//   SORVANA_CLOUD_FIXTURE=<home>/cloud-states.json sorvana-shot CloudOptimizerShot.qml out.png
//       --set skipIntro_cloudoptimizer=true [--prop face=results|search|pending|settings|completed|waiting|scanning|intro]
// (the access notice: SORVANA_CLOUD_FIXTURE=<home>/cloud-blocked.json with face=results)
Item {
    id: shot
    width: 1100
    height: 760
    property string face: "results"
    // The manager's flags share one change signal: each step runs once.
    property bool arranged: false
    property bool finished: false

    // A queue whose only entry waits behind another tool's scan.
    QtObject {
        id: busyQueue
        property var queue: ["cloudOptimizer"]
        property string activeTitle: "Large Files"
        function isQueued(item) { return item === "cloudOptimizer" }
        function prioritize(item) {}
        function cancel(item) {}
    }

    CloudOptimizerManager {
        id: cloud
        onIsScanningChanged: if (!shot.arranged && !isScanning && itemCount > 0) {
            shot.arranged = true
            if (shot.face === "search")
                cloud.searchQuery = "holiday"
            if (shot.face === "pending") // with cloudOptimizerOnlyUploaded=false
                cloud.searchQuery = "draft"
            if (shot.face === "settings")
                view.showingCloudSettings = true
            if (shot.face === "completed")
                cloud.optimizeSelected()
            if (shot.face === "results") {
                // One file left out of the selection.
                const rows = cloud.rows
                cloud.toggleSelection(rows.data(rows.index(2, 0), 257))
            }
        }
        onIsOptimizingChanged: if (shot.arranged && !shot.finished && !isOptimizing && shot.face === "completed" && totalFreedSpace > 0) {
            shot.finished = true
            // The file whose copy could not be freed stays; take it out too, to reach the end.
            cloud.setSetting("cloudOptimizerMinimumSizeMB", 500)
            cloud.setSetting("cloudOptimizerMinimumSizeMB", 2000)
        }
    }
    CloudOptimizerView {
        id: view
        anchors.fill: parent
        manager: cloud
        queue: shot.face === "waiting" ? busyQueue : null
        Component.onCompleted: if (shot.face === "scanning") cloud.startScan()
    }
}
