import QtQuick
import QtTest
import Sorvana.Ui

Item {
    id: scene
    width: 900
    height: 700

    Component {
        id: introComponent
        ToolIntroView {
            anchors.fill: parent
            title: "Accumulations"
            description: "Caches and logs"
            icon: "square.stack.3d.up.fill"
            skipIntroSetting: AppSettings.skipIntro_caches
        }
    }

    TestCase {
        id: test
        name: "ToolIntroView"
        when: windowShown
        property var intro: null

        function init() {
            TestDefaults.clear()
            Look.setApplicationActive(true)
        }
        function cleanup() {
            if (intro)
                intro.destroy()
            intro = null
        }
        function make(props) {
            intro = createTemporaryObject(introComponent, scene, props || {})
            verify(intro)
            waitForRendering(intro)
            return intro
        }

        function test_startRecordsTheTitleThenStarts() {
            const card = make()
            const spy = createTemporaryObject(spyComponent, test, { target: card, signalName: "started" })
            mouseClick(card.actionButton)
            compare(spy.count, 1)
            verify(ToolIntroRules.hasSessionKey("Accumulations"))
        }

        function test_premiumQuestionCancelAndConfirm() {
            TestDefaults.set("enableTransitions", false)
            const card = make({ requiresConfirmation: true, sessionKey: "caches" })
            const spy = createTemporaryObject(spyComponent, test, { target: card, signalName: "started" })
            const overlay = findChild(card, "redoOverlay")
            verify(!overlay.visible)
            mouseClick(card.actionButton)
            verify(overlay.visible, "shown at once")
            compare(spy.count, 0)
            verify(!ToolIntroRules.hasSessionKey("caches"))

            mouseClick(findChild(card, "cancelButton"))
            verify(!overlay.visible)
            compare(spy.count, 0)
            verify(!ToolIntroRules.hasSessionKey("caches"))

            mouseClick(card.actionButton)
            mouseClick(findChild(card, "confirmButton"))
            verify(!overlay.visible)
            compare(spy.count, 1)
            verify(ToolIntroRules.hasSessionKey("caches"))
        }

        function test_tapOnTheDimmingDismisses() {
            const card = make({ requiresConfirmation: true })
            mouseClick(card.actionButton)
            const overlay = findChild(card, "redoOverlay")
            verify(overlay.visible)
            mouseClick(findChild(card, "dimming"), 10, 10)
            verify(!card.showRedoConfirmation)
            // Dismissing animates while transitions are on.
            verify(overlay.visible)
            tryVerify(() => !overlay.visible)
        }

        function test_otherLooksAskWithTheDialogAndTheLookSwitchMovesTheQuestion() {
            TestDefaults.set("appVisual", "system")
            const card = make({ requiresConfirmation: true })
            mouseClick(card.actionButton)
            const dialog = findChild(card, "redoDialog")
            tryVerify(() => dialog.opened)
            verify(!findChild(card, "redoOverlay").visible)
            TestDefaults.set("appVisual", "premium")
            tryVerify(() => !dialog.visible)
            verify(findChild(card, "redoOverlay").visible)
            TestDefaults.set("appVisual", "system")
            tryVerify(() => dialog.opened)
            const spy = createTemporaryObject(spyComponent, test, { target: card, signalName: "started" })
            const confirm = findChild(dialog.footer, "confirmButton")
            mouseClick(confirm)
            compare(spy.count, 1)
            tryVerify(() => !dialog.visible)
        }

        function test_checkBoxWritesTheSkipKeyAtOnce() {
            const card = make()
            const box = findChild(card, "skipToggle")
            mouseClick(box, 5, box.height / 2)
            compare(TestDefaults.value("skipIntro_caches"), true)
            compare(TestDefaults.kind("skipIntro_caches"), "Bool")
            verify(box.isOn)
            verify(card.visible, "the card stays until the screen decides")
            box.forceActiveFocus()
            keyClick(Qt.Key_Space)
            compare(TestDefaults.value("skipIntro_caches"), false)
        }

        function test_withTransitionsOffTheEntranceIsImmediateAndNothingPulsesOrGrows() {
            TestDefaults.set("enableTransitions", false)
            const card = make()
            verify(card.isEntranceVisible)
            compare(findChild(card, "symbol").opacity, 1)
            compare(findChild(card, "symbol").scale, 1)
            verify(!card.pulseAnimation)
            mouseMove(card.actionButton, 10, 10)
            verify(!card.isHoveringAction)
            compare(card.actionButton.scale, 1)
        }

        function test_entranceWaitsATenthOfASecondWithTransitions() {
            // Checked right after creation: waiting for the first frame can take longer than the
            // tenth of a second on a busy machine.
            const card = createTemporaryObject(introComponent, scene, {})
            intro = card
            verify(card)
            verify(!card.isEntranceVisible)
            compare(findChild(card, "symbol").opacity, 0)
            tryVerify(() => card.isEntranceVisible)
            tryCompare(findChild(card, "symbol"), "opacity", 1)
        }

        function test_pulseFollowsActivityLookAndTransitions() {
            const card = make()
            verify(card.pulseAnimation)
            Look.setApplicationActive(false)
            verify(!card.pulseAnimation)
            Look.setApplicationActive(true)
            verify(card.pulseAnimation)
            TestDefaults.set("enableTransitions", false)
            verify(!card.pulseAnimation)
            TestDefaults.set("enableTransitions", true)
            verify(card.pulseAnimation)
            TestDefaults.set("appVisual", "clean")
            verify(!card.pulseAnimation)
        }

        function test_hoverGrowsTheActionButtonWithTransitions() {
            const card = make()
            mouseMove(card.actionButton, 10, 10)
            verify(card.isHoveringAction)
            tryVerify(() => Math.abs(card.actionButton.scale - 1.05) < 0.001)
        }
    }

    Component { id: spyComponent; SignalSpy {} }
}
