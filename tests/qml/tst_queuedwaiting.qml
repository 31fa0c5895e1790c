import QtQuick
import QtTest
import Sorvana.Core
import Sorvana.Ui

Item {
    id: scene
    width: 700
    height: 500

    property int starts: 0
    property int removes: 0
    Component {
        id: cardComponent
        QueuedToolWaitingView { anchors.fill: parent; item: "caches"; activeTitle: "Large Files" }
    }
    Component {
        id: queueCardComponent
        QueuedToolWaitingView { anchors.fill: parent; item: "trashDownloads"; queue: fakeQueue }
    }

    // A stand-in of the window's scan queue: what it was asked, for which tool.
    QtObject {
        id: fakeQueue
        property string activeTitle: "Old Files"
        property var calls: []
        function prioritize(item) { calls = calls.concat(["prioritize " + item]) }
        function cancel(item) { calls = calls.concat(["cancel " + item]) }
    }

    TestCase {
        name: "QueuedToolWaitingView"
        when: windowShown

        function init() {
            TestDefaults.clear()
            TestDefaults.set("enableTransitions", false)
            scene.starts = 0
            scene.removes = 0
            mouseMove(scene, 690, 490)
        }

        function test_buttonsShowOnlyForTheirActionsAndCallThem() {
            const card = createTemporaryObject(cardComponent, scene, { cancelAction: () => scene.removes++ })
            verify(!findChild(card, "startNowButton").visible)
            const remove = findChild(card, "removeButton")
            verify(remove.visible)
            waitForRendering(card)
            mouseClick(remove)
            compare(scene.removes, 1)
            card.startNowAction = () => scene.starts++
            waitForRendering(card)
            mouseClick(findChild(card, "startNowButton"))
            compare(scene.starts, 1)
            card.cancelAction = null
            verify(!remove.visible)
        }

        function test_aGivenQueueNamesTheRunningToolAndMovesThisToolsScan() {
            TestDefaults.set("appLanguage", "en")
            fakeQueue.calls = []
            const card = createTemporaryObject(queueCardComponent, scene)
            compare(findChild(card, "subtitle").text, "Waiting for Old Files to finish...")
            const start = findChild(card, "startNowButton")
            const remove = findChild(card, "removeButton")
            verify(start.visible)
            verify(remove.visible)
            waitForRendering(card)
            mouseClick(start)
            mouseClick(remove)
            compare(fakeQueue.calls, ["prioritize trashDownloads", "cancel trashDownloads"])
            // An action the screen gives goes before the queue's.
            card.cancelAction = () => scene.removes++
            mouseClick(remove)
            compare(scene.removes, 1)
            compare(fakeQueue.calls.length, 2)
        }

        function test_subtitleFollowsTheActiveTitle() {
            TestDefaults.set("appLanguage", "en")
            const card = createTemporaryObject(cardComponent, scene)
            compare(findChild(card, "subtitle").text, "Waiting for Large Files to finish...")
            card.activeTitle = ""
            compare(findChild(card, "subtitle").text, "This scan will start automatically as soon as the other task finishes.")
        }

        function test_hoverBrightensAndGrows() {
            const card = createTemporaryObject(cardComponent, scene,
                { startNowAction: () => scene.starts++, cancelAction: () => scene.removes++ })
            const start = findChild(card, "startNowButton")
            waitForRendering(card)
            mouseMove(start, 10, 10)
            verify(card.isStartHovered)
            compare(start.scale, 1.03)
            const remove = findChild(card, "removeButton")
            mouseMove(remove, 10, 10)
            verify(!card.isStartHovered)
            verify(card.isCancelHovered)
            compare(remove.scale, 1.02)
            compare(start.scale, 1)
        }

        function test_tintFollowsTheLook() {
            const card = createTemporaryObject(cardComponent, scene)
            const tint = findChild(card, "tint")
            compare(tint.color.a.toFixed(2), "0.88")
            TestDefaults.set("appVisual", "clean")
            compare(tint.color.a.toFixed(2), "0.14")
            compare(tint.color.r, 0)
        }
    }
}
