import QtQuick
import Sorvana.Tools.Shares

// The network-share screen over a fixture share (a folder a fixture mount table declares as a
// cifs mount), in one of its states:
//   sorvana-shot tests/tools/shares/shots/NetworkScannerShot.qml out.png --wait 2500 \
//       --prop share=/tmp/fixture/nas --prop mountTable=/tmp/fixture/mountinfo --prop face=results
// face: intro, noFolder, folderPanel, scanning, results, duplicates, selected, settings,
// trashConfirm, invalid, unreachable, complete.
Item {
    id: shot
    width: 1100
    height: 760
    property string face: "results"
    property string share: ""
    property string mountTable: ""
    readonly property bool scans: ["scanning", "results", "duplicates", "selected", "settings", "trashConfirm", "complete"].indexOf(face) >= 0

    NetworkScannerManager {
        id: scanner
        mountTablePath: shot.mountTable
        onScanFinished: {
            if (shot.face === "scanning") {
                isScanning = true // the panel over the figures of the finished walk
            } else if (shot.face === "duplicates") {
                view.results.selectedCategory = "duplicates"
                view.results.duplicatesExpanded = true
            } else if (shot.face === "selected") {
                view.results.toggleSelectAll()
            } else if (shot.face === "settings") {
                view.showingSettings = true
            } else if (shot.face === "trashConfirm") {
                showTrashConfirmation = true
            } else if (shot.face === "complete") {
                deleteSelected() // the junk starts selected
            }
        }
    }
    NetworkScannerView {
        id: view
        anchors.fill: parent
        manager: scanner
        queue: null
        Component.onCompleted: {
            if (shot.face === "intro")
                return
            introDone = true
            if (shot.face === "folderPanel") {
                promptFolderSelection()
            } else if (shot.face === "invalid") {
                scanner.acceptFolders(["/"])
            } else if (shot.face === "unreachable") {
                const kept = scanner.acceptFolders([shot.share + "/gone"])
                scanner.startScan(kept)
            } else if (shot.face === "complete") {
                // A folder of the share that holds only junk: nothing is left after the removal.
                scanner.startScan(scanner.acceptFolders([shot.share + "/Photos"]))
            } else if (shot.scans) {
                scanner.startScan(scanner.acceptFolders([shot.share]))
            }
        }
    }
}
