import QtQuick
import Sorvana.Tools.Privacy

// The privacy screen over a manager scanning the (fixture) home: sorvana-shot renders it after
// the scan, in the mode of "privacyDefaultMode", with the first trace expanded; `confirm` opens
// the clean-up confirmation; `applyMode` and `toggle` change the selection first. Run with HOME (and the XDG folders) set to a home that
// make-fixture-home.py wrote, and skipIntro_privacy=true to go straight to the scan.
Item {
    id: shot
    width: 1100
    height: 760
    property bool expand: true
    property bool confirm: false // in the safe mode with only safe traces selected this cleans at once
    property bool settings: false // opens the settings popover
    property string pickMode: "" // a mode button to press after the first scan
    property string toggle: "" // a trace name to toggle after the scan
    property string applyMode: "" // a mode to apply to the list (and show) after the scan
    PrivacyManager {
        id: engine
        onScanFinished: {
            if (shot.applyMode !== "") {
                engine.applySelectionMode(shot.applyMode)
                view.selectedMode = shot.applyMode
            }
            const groups = engine.groups
            if (shot.toggle !== "")
                for (const g of groups)
                    for (const row of g.items)
                        if (row.name === shot.toggle)
                            engine.toggleItem(row.id)
            if (shot.expand && groups.length > 0)
                view.expandedItemIDs = { [groups[0].items[0].id]: true }
            if (shot.confirm)
                view.cleanButtonTapped()
            view.showingSettings = shot.settings
            if (shot.pickMode !== "") {
                const mode = shot.pickMode
                shot.pickMode = ""
                view.selectMode(mode)
            }
        }
    }
    PrivacySweepView {
        id: view
        anchors.fill: parent
        manager: engine
        scanQueue: null
    }
}
