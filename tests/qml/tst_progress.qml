import QtQuick
import QtTest
import Sorvana.Ui

Item {
    id: scene
    width: 700
    height: 500

    Component {
        id: ringComponent
        EstimatedCircularProgressView { anchors.fill: parent; message: "Scanning"; estimatedDuration: 10 }
    }
    Component { id: spyComponent; SignalSpy {} }

    TestCase {
        id: test
        name: "EstimatedCircularProgressView"
        when: windowShown

        function init() { TestDefaults.clear() }

        function test_abortOnlyEmits() {
            const ring = createTemporaryObject(ringComponent, scene)
            const spy = createTemporaryObject(spyComponent, test, { target: ring, signalName: "aborted" })
            verify(ring.model.estimating)
            mouseClick(findChild(ring, "abortButton"))
            compare(spy.count, 1)
            verify(ring.model.estimating, "the estimate keeps running")
        }

        function test_measuredProgressShowsAndItsRemovalRestarts() {
            const ring = createTemporaryObject(ringComponent, scene, { externalProgress: 0.5 })
            compare(findChild(ring, "percent").text, "50%")
            verify(!ring.model.estimating)
            ring.externalProgress = 1.0
            compare(findChild(ring, "percent").text, "98%")
            ring.externalProgress = null
            verify(ring.model.estimating)
            compare(findChild(ring, "percent").text, "4%")
        }

        function test_hoverOfAbortJumpsWithTransitionsOff() {
            TestDefaults.set("enableTransitions", false)
            const ring = createTemporaryObject(ringComponent, scene)
            const abort = findChild(ring, "abortButton")
            mouseMove(abort, 20, 10)
            verify(ring.isHoveringAbort)
            compare(abort.scale, 1.035)
            compare(ring.model.animationDuration, 0)
        }
    }
}
