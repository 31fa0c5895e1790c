import QtQuick
import Sorvana.Ui
import Sorvana.Tools.Files

// The large-files screen over a finder scanning the (fixture) home: sorvana-shot renders it
// after the scan, with the first category expanded and its first file selected.
//   HOME=<fixture> sorvana-shot tests/tools/files/shots/LargeFilesShot.qml out.png --wait 4000 \
//       [--set compactList=false] [--prop face=settings --prop enterThreshold=3]
// face=intro shows the intro, face=settings the settings panel over the results, face=report
// the report sheet of the first file; enterThreshold
// enters that minimum size in the open panel, as the user would.
Item {
    id: shot
    width: 1100
    height: 760
    property string face: "results"
    property bool expand: true
    property int enterThreshold: 0
    property bool done: false
    LargeFilesManager {
        id: finder
        // Once: what is entered in the settings starts a new scan.
        onIsScanningChanged: if (!isScanning && categoryCount > 0 && !shot.done) {
            shot.done = true
            const rows = finder.rows
            if (shot.expand) {
                finder.toggleExpanded(rows.data(rows.index(0, 0), 258))
                for (let i = 1; i < rows.count; ++i) {
                    if (rows.data(rows.index(i, 0), 273) === "file") {
                        finder.toggleSelection(rows.data(rows.index(i, 0), 258))
                        // The row's report button: the issue report for that file.
                        if (shot.face === "report")
                            view.openReport(rows.data(rows.index(i, 0), 261), rows.data(rows.index(i, 0), 262))
                        break
                    }
                }
            }
            if (shot.face === "settings") {
                view.showingSettings = true
                if (shot.enterThreshold > 0)
                    AppSettings.largeFilesThresholdMB.value = shot.enterThreshold
            }
        }
    }
    LargeFilesView {
        id: view
        anchors.fill: parent
        manager: finder
        queue: null
        introDone: shot.face !== "intro"
    }
}
