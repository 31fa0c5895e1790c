import QtQuick
import QtTest
import Sorvana.Ui

Item {
    id: scene
    width: 600
    height: 300

    PremiumSecondaryActionButton { id: button; x: 40; y: 40; text: "Deselect All"; symbol: "xmark.circle" }
    PremiumSecondaryActionButton { id: plain; x: 40; y: 120; text: "Title only" }
    Item {
        id: box
        x: 40; y: 200; width: 200; height: 60
        PremiumSecondaryActionButton { id: inside; text: "Inside" }
    }
    SignalSpy { id: clicks; target: button; signalName: "clicked" }

    TestCase {
        name: "PremiumSecondaryActionButton"
        when: windowShown

        function init() {
            TestDefaults.clear()
            TestDefaults.set("enableTransitions", false)
            button.enabled = true
            box.enabled = true
            button.appVisual = "premium"
            clicks.clear()
            mouseMove(scene, 590, 290)
        }

        function capsuleOf(b) { return findChild(b, "secondaryActionCapsule") }

        function test_hoverLiftsAnEnabledButton() {
            compare(button.scale, 1)
            mouseMove(button, 10, 10)
            verify(button.hot)
            compare(button.scale, 1.035)
            compare(capsuleOf(button).border.color, Look.alpha(Theme.appGreen, 0.48))
            mouseClick(button, 10, 10)
            compare(clicks.count, 1)
        }

        function test_aDisabledContainerFadesAndSilencesIt() {
            mouseMove(inside, 5, 5)
            verify(inside.hot)
            box.enabled = false
            verify(!inside.hot, "a disabled button does not answer the pointer")
            compare(inside.scale, 1)
            compare(inside.opacity, 0.45)
            compare(inside.labelColor, Theme.secondary)
            compare(capsuleOf(inside).border.color, Look.alpha(Theme.secondary, 0.12))
            button.enabled = false
            mouseClick(button, 10, 10)
            compare(clicks.count, 0)
        }

        function test_paddingsAndSymbolFollowTheLook() {
            compare(button.leftPadding, 14)
            compare(button.topPadding, 8)
            verify(findChild(button, "secondaryActionSymbol").visible)
            verify(!findChild(plain, "secondaryActionSymbol").visible, "no symbol, the title alone")
            compare(plain.leftPadding, 14)
            button.appVisual = "system"
            compare(button.leftPadding, 8)
            compare(button.topPadding, 4)
            compare(capsuleOf(button).border.width, 0)
            compare(button.labelColor, Theme.primary)
        }
    }
}
