import QtQuick
import Sorvana.Tools.Trash
import Sorvana.Devtools

// The Trash and Downloads screen over a cleaner scanning the (fixture) home: sorvana-shot
// renders it after the scan with the Trash card open and a Downloads entry selected.
//   HOME=<fixture> XDG_DATA_HOME=<fixture>/.local/share sorvana-shot TrashDownloadsShot.qml out.png
//       --set skipIntro_trashdownloads=true [--prop face=settings|confirm|filtered|intro]
Item {
    id: shot
    width: 1100
    height: 760
    property string face: "results"

    // The cleaner over the machine's services (the fixture home): made by the fixture, since it
    // takes its services at construction.
    TrashSceneFixture { id: fixture }
    readonly property QtObject cleaner: fixture.manager
    Connections {
        target: shot.cleaner
        function onIsScanningChanged() {
            if (cleaner.isScanning || cleaner.categoryCount === 0)
                return
            const rows = cleaner.rows
            cleaner.toggleExpanded(rows.data(rows.index(0, 0), 258))
            cleaner.toggleExpanded(rows.data(rows.index(rows.rowCount() - 1, 0), 258))
            // The first Downloads entry (the row after the Downloads header) is selected.
            for (let r = 0; r < rows.rowCount(); ++r)
                if (rows.data(rows.index(r, 0), 257) && rows.data(rows.index(r, 0), 260) === "downloads") {
                    cleaner.toggleSelection(rows.data(rows.index(r + 1, 0), 258))
                    break
                }
            if (shot.face === "filtered")
                cleaner.selectedType = "archives"
            if (shot.face === "confirm")
                view.requestRemoval()
            if (shot.face === "settings")
                view.showingToolSettings = true
        }
    }
    TrashDownloadsView {
        id: view
        anchors.fill: parent
        manager: cleaner
        queue: null
    }
}
