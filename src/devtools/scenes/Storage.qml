import QtQuick
import Sorvana.Ui
import Sorvana.Storage
import Sorvana.Devtools

// The storage screen over fixture volumes, one face at a time:
//   sorvana-shot src/devtools/scenes/Storage.qml out.png --prop face=volume --set skipIntro_storage=true
// Faces: "intro", "volume", "external", "unmounted", "image", "empty", "loading", "settings",
// "analysis", "result", "notAnalysed", "log" (with --set storageShowDiskutilDetails=true for the
// details), "benchmark", "confirm-repair", "confirm-clean", "confirm-trash", "confirm-prepare",
// "confirm-benchmark", "modal", "modalExternal", "modalEmpty", "form", "formError". The look
// follows --set appVisual=premium|system.
Item {
    id: scene
    width: 1100
    height: 900
    property string face: "volume"

    StorageSceneFixture { id: fixture }

    StorageView {
        id: storage
        anchors.fill: parent
        manager: scene.face === "empty" ? fixture.emptyManager : scene.face === "loading" ? fixture.loadingManager : fixture.manager
    }

    Timer {
        running: true
        interval: 150
        onTriggered: {
            const f = scene.face
            if (f === "external" || f === "log" || f === "modalExternal" || f.indexOf("confirm-") === 0 && f !== "confirm-repair" && f !== "confirm-benchmark")
                fixture.select("external")
            if (f === "unmounted")
                fixture.select("unmounted")
            if (f === "image")
                fixture.select("image")
            if (f === "settings")
                storage.showingSettings = true
            if (f.indexOf("confirm-") === 0)
                storage.screen.requestConfirmation(f.substring(8))
            if (f === "analysis" || f === "log")
                storage.screen.verifyDisplayed()
            if (f === "result")
                storage.screen.startAutomaticAnalysis("/")
            if (f === "notAnalysed")
                storage.screen.startAutomaticAnalysis("/media/nothing")
            if (f.indexOf("modal") === 0 || f.indexOf("form") === 0) {
                if (f === "modalEmpty")
                    fixture.select("unmounted")
                fixture.manager.showBenchmarkModal = true
            }
            if (f === "benchmark")
                fixture.manager.runBenchmarkOnSelected()
        }
    }
    // The log face: the verification's sheet is put away to show the result card.
    Timer {
        running: scene.face === "log"
        interval: 700
        onTriggered: {
            storage.screen.showResultPopup = false
            const flick = scene.findByName(storage, "storageScroll")
            const card = scene.findByName(storage, "firstAidCard")
            if (flick && card)
                flick.contentY = Math.max(0, Math.min(flick.contentHeight - flick.height, card.mapToItem(flick.contentItem, 0, 0).y - 8))
        }
    }
    Timer {
        running: scene.face.indexOf("form") === 0
        interval: 600
        onTriggered: {
            const content = scene.findByName(scene.Window.window ? scene.Window.window.contentItem : storage, "correctionForm")
            if (!content)
                return
            content.parent.model.openCorrection()
            content.parent.showCorrection = true
            if (scene.face === "formError") {
                content.parent.model.commercialName = "ThinkPad X1 Carbon Gen 11"
                content.parent.model.send()
            }
        }
    }
    function findByName(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const r = findByName(kids[i], name)
            if (r)
                return r
        }
        if (item.contentItem && item.contentItem !== item) {
            const r = findByName(item.contentItem, name)
            if (r)
                return r
        }
        return null
    }
}
