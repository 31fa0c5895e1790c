import QtQuick
import QtTest
import Sorvana.Ui

Item {
    id: scene
    width: 600
    height: 300

    ModernButton { id: button; x: 40; y: 40; text: "Scan Again"; color: Theme.appGreen }
    ModernButton { id: wide; x: 40; y: 120; text: "Wide"; fullWidth: true }
    SignalSpy { id: clicks; target: button; signalName: "clicked" }

    TestCase {
        name: "ModernButton"
        when: windowShown

        function init() {
            TestDefaults.clear()
            TestDefaults.set("enableTransitions", false)
            button.enabled = true
            clicks.clear()
            mouseMove(scene, 590, 290)
        }

        function test_hoverGrowsAndPressShrinks() {
            mouseMove(button, 10, 10)
            verify(button.hoverShown)
            compare(button.scale, 1.035)
            mousePress(button, 10, 10)
            compare(button.scale, 0.95, "pressed wins over hovered")
            compare(button.opacity, 0.8)
            mouseRelease(button, 10, 10)
            compare(clicks.count, 1)
            compare(button.scale, 1.035)
        }

        function test_disabledButtonIsFadedAndInert() {
            button.enabled = false
            compare(button.opacity, 0.6)
            mouseMove(button, 10, 10)
            compare(button.scale, 1.0)
            verify(!button.hoverShown)
            mouseClick(button, 10, 10)
            compare(clicks.count, 0)
        }

        function test_keyboardPresses() {
            button.forceActiveFocus()
            keyClick(Qt.Key_Space)
            compare(clicks.count, 1)
        }

        function test_paddingDependsOnFullWidth() {
            compare(button.leftPadding, 16)
            compare(wide.leftPadding, 0)
            compare(wide.rightPadding, 0)
            compare(button.topPadding, 6)
        }

        function test_withTransitionsOnHoverSprings() {
            TestDefaults.set("enableTransitions", true)
            mouseMove(button, 10, 10)
            verify(button.scale < 1.035)
            tryVerify(() => Math.abs(button.scale - 1.035) < 0.0005)
        }
    }
}
