import QtQuick
import Sorvana.Ui
import Sorvana.Tools.Shredder

// The shredder screen over a stand-in of its manager, one face at a time:
//   sorvana-shot src/devtools/scenes/Shredder.qml out.png --prop face=list --set skipIntro_shredder=true
// Faces: "intro", "empty", "report", "list", "confirm", "settings", "running". With
// --prop links=true the first file has another name (a hard link): the warning, the
// confirmation's note and the report's line say it is left as it is.
Item {
    id: scene
    width: 1000
    height: 720
    property string face: "list"
    property bool links: false

    readonly property bool listed: face === "list" || face === "confirm" || face === "settings" || face === "running"

    QtObject {
        id: fakeManager
        property ListModel items: ListModel {
            ListElement { itemId: "1"; name: "tax-return-2025.pdf"; path: "/home/ana/Documents/tax-return-2025.pdf"; sizeText: "2.4 MB"; isDirectory: false }
            ListElement { itemId: "2"; name: "old-passwords"; path: "/home/ana/Private/old-passwords"; sizeText: "184.2 MB"; isDirectory: true }
            ListElement { itemId: "3"; name: "contract draft (signed).docx"; path: "/media/ana/USB Stick/work/contracts/2024/contract draft (signed).docx"; sizeText: "0 MB"; isDirectory: false }
        }
        property int itemCount: scene.listed ? items.count : 0
        property real totalBytes: 186700000
        property real bytesToShred: 186700000
        property bool storageLimited: true
        property var warnings: scene.listed ? [qsTr("shredder_warning_risk_format").replace("%@", "tax-return-2025.pdf")]
            .concat(scene.links ? [qsTr("shredder_warning_hard_link_format").replace("%@", "tax-return-2025.pdf")] : []) : []
        property string hardLinkNote: scene.links ? qsTr("shredder_confirm_hard_links_format").replace("%@", "tax-return-2025.pdf") : ""
        property bool isShredding: scene.face === "running"
        property int selectedPasses: 3
        property int currentPass: 2
        property string currentShreddingFile: "/home/ana/Private/old-passwords/vault/backup-2023.kdbx"
        property int totalFilesToShred: 42
        property int processedFiles: 17
        property real shredProgress: 0.4286
        property real estimatedTotalSeconds: 125.4
        property var lastReport: scene.face === "report" ? ({
            itemCount: 12, destroyedCount: scene.links ? 4 : 5, bytesDestroyed: 1532000000, failedVerifications: 7, keptLinkedCount: scene.links ? 1 : 0,
            failedItems: (scene.links ? ["/home/ana/Documents/tax-return-2025.pdf: " + qsTr("shredder_hard_link_kept")] : []).concat([
                          "/home/ana/Private/a: Permission denied", "/home/ana/Private/b.txt: Input/output error",
                          "/home/ana/Private/c", "/home/ana/Private/d: Permission denied",
                          "/home/ana/Private/e: Read-only file system", "/home/ana/Private/f: Permission denied",
                          "/home/ana/Private/g: Permission denied"])
        }) : undefined
        function addItems(urls) {}
        function addItem(url) {}
        function removeItem(id) {}
        function clearAllItems() {}
        function shredSelected(passes) {}
    }

    ShredderView {
        id: shredder
        anchors.fill: parent
        manager: fakeManager
    }
    Timer {
        running: scene.face === "confirm"
        interval: 100
        onTriggered: shredder.showConfirmAlert = true
    }

    function find(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const found = find(kids[i], name)
            if (found)
                return found
        }
        return null
    }
    Timer {
        running: scene.face === "settings"
        interval: 200
        onTriggered: {
            const gear = scene.find(shredder, "settingsButton")
            if (!gear)
                return
            for (let i = 0; i < gear.data.length; ++i)
                if (gear.data[i].objectName === "settingsPopover")
                    gear.data[i].open()
        }
    }
}
