import QtQuick
import Sorvana.Ui
import Sorvana.Tools.Thinning

// The thinning screen over a real manager scanning the home it is run with (synthetic bundles in
// ~/Applications), one face at a time:
//   HOME=<fixture> sorvana-shot src/devtools/scenes/Lipo.qml out.png --prop face=list --set skipIntro_lipo=true --wait 4000
// Faces: "intro", "scanning", "list", "empty", "sheet", "risk", "validation", "settings", "filter",
// "overlay", "backups", "restored", "restoredAll" (every backup of an application put back, the
// copies made before a restore left alone), "running". `--prop only='["Name", …]'` limits the
// rows the validation and running faces select to the applications of those names, so a run on
// a real machine thins only the folders made for it.
Item {
    id: scene
    width: 1100
    height: 760
    property string face: "list"
    property bool started: false
    property bool restored: false
    property var restoring: []
    property var only: []

    LipoManager { id: lipo }
    LipoView {
        id: view
        anchors.fill: parent
        manager: lipo
        queue: null
    }

    function firstId() {
        const rows = view.controller.rows
        return rows.data(rows.index(0, 0), 257)
    }

    Connections {
        target: lipo
        function onScanFinished() {
            if (scene.started)
                return
            scene.started = true
            const c = view.controller
            switch (scene.face) {
            case "list":
                c.toggleSelection(scene.firstId())
                break
            case "sheet":
                c.optimizeSingleApp(scene.firstId())
                break
            case "risk":
                c.optimizeSingleApp(scene.firstId())
                c.confirmOptimizationSheet()
                break
            case "running":
            case "validation":
                for (let i = 0; i < c.rows.count; ++i) {
                    const name = c.rows.data(c.rows.index(i, 0), 258)
                    if (scene.only.length === 0 || scene.only.indexOf(name) >= 0)
                        c.toggleSelection(c.rows.data(c.rows.index(i, 0), 257))
                }
                c.optimizeSelectedApps()
                c.confirmOptimizationSheet()
                break
            case "settings":
                c.settingsOpen = true
                break
            case "filter":
                view.filterDropdownOpen = true
                break
            case "overlay":
                lipo.setValidatingApp(true, "Photo Studio")
                break
            case "backups":
            case "restored":
            case "restoredAll":
                c.viewBackups()
                break
            }
        }
    }
    // One restore after another: each waits for the previous one's reload of the list.
    Timer {
        id: restoreNext
        interval: 1500
        repeat: true
        onTriggered: {
            if (scene.restoring.length === 0) {
                stop()
                return
            }
            const path = scene.restoring.shift()
            view.controller.restoreBackup(path)
        }
    }
    // Confirms the risk sheet when a run is asked for (the validation face); restores the first
    // backup once the sheet shows it (the restored face).
    Connections {
        target: view.controller
        function onSheetsChanged() {
            if ((scene.face === "validation" || scene.face === "running") && view.controller.sensitiveSheetOpen)
                view.controller.confirmSensitiveSheet()
            if (scene.face === "restored" && !scene.restored && view.controller.backupManagerOpen && view.controller.backups.length > 0) {
                scene.restored = true
                view.controller.restoreBackup(view.controller.backups[0].backupPath)
            }
            if (scene.face === "restoredAll" && !scene.restored && view.controller.backupManagerOpen && view.controller.backups.length > 0) {
                scene.restored = true
                scene.restoring = view.controller.backups.filter(b => b.backupPath.split("/").pop().indexOf("BeforeRestore-") !== 0)
                                                          .map(b => b.backupPath)
                restoreNext.start()
            }
        }
    }
}
