import QtQuick
import Sorvana.Tools.Duplicates

// The duplicate files screen over a finder scanning the (fixture) home: sorvana-shot renders it
// after the scan, the first two groups expanded and the smart selection applied.
//   HOME=<fixture> sorvana-shot tests/tools/duplicates/shots/DuplicateFilesShot.qml out.png \
//       --set duplicateComparisonMethod=precise --wait 4000
// --prop face=intro shows the intro, face=settings the settings panel over the results;
// --prop search=<text> and --prop type=<raw type> filter the list after the selection.
Item {
    id: shot
    width: 1100
    height: 760
    property string face: "results"
    property string search: ""
    property string type: ""
    DuplicateFilesManager {
        id: finder
        onIsScanningChanged: if (!isScanning && groupCount > 0) {
            const model = finder.groupsModel
            for (let i = 0; i < Math.min(2, model.count); ++i)
                finder.toggleExpanded(model.data(model.index(i, 0), 257))
            finder.selectAllButFirst()
            if (shot.search !== "")
                finder.searchQuery = shot.search
            if (shot.type !== "")
                finder.selectedType = shot.type
            if (shot.face === "settings")
                view.showingSettings = true
        }
    }
    DuplicateFilesView {
        id: view
        anchors.fill: parent
        manager: finder
        queue: null
        introDone: shot.face !== "intro"
    }
}
