import QtQuick
import QtTest
import Sorvana.Ui

Item {
    id: scene
    width: 200
    height: 100
    property bool documentsWanted: false

    // As VisualEffectView uses it: whether the document shows follows the host, and the host's own
    // default (shown) holds until its user's setting (hidden) arrives, still before completion.
    component Host: Item {
        property bool disabled: false
        property alias loader: inner
        DocumentLoader {
            id: inner
            document: "qrc:/Sorvana/Ui/DiagonalWash.qml"
            properties: ({ objectName: "wash" })
            shown: !parent.disabled
        }
    }
    Component {
        id: hiddenAtStart
        Host { disabled: !scene.documentsWanted }
    }
    Component {
        id: shownAtStart
        DocumentLoader {
            document: "qrc:/Sorvana/Ui/DiagonalWash.qml"
            properties: ({ objectName: "wash" })
        }
    }

    TestCase {
        name: "DocumentLoader"
        when: windowShown

        // A loader that completes with no address warns ("Invalid empty URL").
        function init() {
            scene.documentsWanted = false
            failOnWarning(/./)
        }

        function test_aDocumentHiddenFromTheStartIsNeitherMadeNorLookedFor() {
            const host = createTemporaryObject(hiddenAtStart, scene)
            verify(host)
            const loader = host.loader
            compare(loader.status, Loader.Null)
            compare(loader.item, null)
            scene.documentsWanted = true
            tryCompare(loader, "status", Loader.Ready)
            compare(loader.item.objectName, "wash")
            scene.documentsWanted = false
            compare(loader.item, null)
            compare(loader.status, Loader.Null)
        }

        function test_aDocumentShownFromTheStartIsMadeWithItsProperties() {
            const loader = createTemporaryObject(shownAtStart, scene)
            verify(loader)
            tryCompare(loader, "status", Loader.Ready)
            compare(loader.item.objectName, "wash")
            loader.document = ""
            compare(loader.item, null)
        }
    }
}
