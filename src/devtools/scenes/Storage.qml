import QtQuick
import Sorvana.Ui
import Sorvana.Storage
import Sorvana.Devtools

// The storage screen over fixture volumes, one face at a time:
//   sorvana-shot src/devtools/scenes/Storage.qml out.png --prop face=volume --set skipIntro_storage=true
// Faces: "intro", "volume", "external", "unmounted", "empty", "loading", "analysis", "result",
// "notAnalysed", "benchmark", "confirm-repair", "confirm-clean", "confirm-trash", "confirm-prepare",
// "confirm-benchmark", "modal", "modalEmpty", "form", "formError". The look follows
// --set appVisual=premium|system.
Item {
    id: scene
    width: 1100
    height: 900
    property string face: "volume"

    StorageSceneFixture { id: fixture }

    QtObject {
        id: emptyManager
        property var volumes: []
        property bool isLoading: scene.face === "loading"
        property bool isWorking: false
        property bool isBenchmarking: false
        property bool showBenchmarkModal: false
        property string statusMessage: ""
        property string commandOutput: ""
        function loadVolumesIfNeeded(d) {}
        function refreshVolumes(m, d) {}
        function loadLeaderboards() {}
        function logBenchmarkRankingDebug() {}
    }

    StorageView {
        id: storage
        anchors.fill: parent
        manager: scene.face === "empty" || scene.face === "loading" ? emptyManager : fixture.manager
    }

    Timer {
        running: true
        interval: 150
        onTriggered: {
            const f = scene.face
            if (f === "external" || f.indexOf("confirm-") === 0 && f !== "confirm-repair" && f !== "confirm-benchmark")
                fixture.select("external")
            if (f === "unmounted")
                fixture.select("unmounted")
            if (f.indexOf("confirm-") === 0)
                storage.screen.requestConfirmation(f.substring(8))
            if (f === "analysis")
                storage.screen.verifyDisplayed()
            if (f === "result")
                storage.screen.startAutomaticAnalysis("/")
            if (f === "notAnalysed")
                storage.screen.startAutomaticAnalysis("/media/nothing")
            if (f === "modal" || f === "modalEmpty" || f.indexOf("form") === 0) {
                if (f === "modalEmpty")
                    fixture.select("unmounted")
                fixture.manager.showBenchmarkModal = true
            }
            if (f === "benchmark")
                fixture.manager.runBenchmarkOnSelected()
        }
    }
    Timer {
        running: scene.face.indexOf("form") === 0
        interval: 600
        onTriggered: {
            const content = scene.findByName(scene.Window.window ? scene.Window.window.contentItem : storage, "correctionForm")
            if (!content)
                return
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
