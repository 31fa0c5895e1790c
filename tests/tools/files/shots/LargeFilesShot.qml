import QtQuick
import Sorvana.Tools.Files

// The large-files screen over a finder scanning the (fixture) home: sorvana-shot renders it
// after the scan, with the first category expanded and one file selected.
Item {
    id: shot
    width: 1100
    height: 760
    property bool intro: false
    property bool expand: true
    LargeFilesManager {
        id: finder
        onIsScanningChanged: if (!isScanning && categoryCount > 0 && shot.expand) {
            const rows = finder.rows
            const id = rows.data(rows.index(0, 0), 258)
            finder.toggleExpanded(id)
            const first = rows.data(rows.index(1, 0), 258)
            finder.toggleSelection(first)
        }
    }
    LargeFilesView {
        anchors.fill: parent
        manager: finder
        queue: null
        Component.onCompleted: if (!shot.intro) finder.startScan()
    }
}
