import QtQuick
import Sorvana.Tools.Caches

// The caches screen over a cleaner scanning the (fixture) home: sorvana-shot renders it after
// the scan in one of its faces.
//   HOME=<fixture> XDG_CACHE_HOME=<fixture>/.cache XDG_CONFIG_HOME=<fixture>/.config sorvana-shot
//       CachesLogsShot.qml out.png --set skipIntro_caches=true
//       [--prop face=simple|advanced|settings|report|scanning|deepThenSafe] [--lang de]
// deepThenSafe: the Deep preset's scan, then the Safe preset over its results.
// A running program that holds a cache brings the running-apps prompt up by itself.
Item {
    id: shot
    width: 1100
    height: 760
    property string face: "simple"
    property bool cleaned: false
    property int step: 0

    CachesManager {
        id: cleaner
        // The scanning face scans again whenever a scan ends, so the grab finds one running.
        onScanFinished: if (shot.face === "scanning") Qt.callLater(() => view.controller.startQueuedScan())
                        else if (hasScanned) Qt.callLater(shot.arrange)
        onCleanupFinished: shot.cleaned = true
    }
    CachesLogsView {
        id: view
        anchors.fill: parent
        manager: cleaner
        queue: null
    }
    // The main window's report sheet, as it shows after the clean-up.
    Loader {
        anchors.fill: parent
        active: shot.face === "report" && shot.cleaned && cleaner.lastReport !== undefined
        source: "qrc:/Sorvana/Dashboard/CleanupReportView.qml"
        onLoaded: item.report = cleaner.lastReport
    }

    function arrange() {
        const c = view.controller
        const rows = c.rows
        if (face === "advanced" || face === "advancedPrompt") {
            c.enterAdvancedMode()
            c.toggleCategoryExpansion(rows.data(rows.index(0, 0), 259))
            // The first folder of the open card shows its entries.
            for (let r = 1; r < rows.rowCount(); ++r)
                if (rows.data(rows.index(r, 0), 276) === true) {
                    c.requestExpansionToggle(rows.data(rows.index(r, 0), 258))
                    break
                }
        } else if (face === "settings") {
            c.settingsOpen = true
        } else if (face === "report") {
            c.cleanWithPreset()
        } else if (face === "deepThenSafe") {
            step += 1
            if (step === 1)
                c.selectPreset("deep")
            else if (step === 2)
                c.selectPreset("safe")
        }
    }
}
