import QtQuick
import QtTest
import Sorvana.Ui

Item {
    id: scene
    width: 700
    height: 400

    Text { id: bound; text: AppSettings.compactList.value ? "compact" : "regular" }

    AppTransitionContainer { id: fade; width: 50; height: 50; Rectangle { anchors.fill: parent } }
    PremiumLoadingSpinner { id: spinner; size: 18 }
    TransitionAwarePopup { id: popover; width: 120; height: 80; Text { text: "Settings" } }
    Rectangle { id: backdropItem; x: 400; width: 300; height: 200; color: "tomato" }
    VisualEffectView { id: effect; x: 420; y: 20; width: 100; height: 60; backdrop: backdropItem
        fallbackColor: Qt.rgba(0.2, 0.4, 0.6, 1) }
    FullDiskAccessBanner { id: plainBanner; y: 200; width: 600; title: "T"; message: "M"; actionTitle: "Grant" }
    FullDiskAccessBanner { id: refreshBanner; y: 300; width: 600; title: "T"; message: "M"; actionTitle: "Grant"
        property int refreshes: 0
        refreshAction: function () { refreshes++ } }
    FullDiskAccessBanner { id: folderBanner; y: 100; width: 600; title: "T"; message: "M"; actionTitle: "Show"
        folder: "/home/user/.config" }

    TestCase {
        name: "Shared"
        when: windowShown

        function init() {
            TestDefaults.clear()
            fade.shown = true
        }

        function test_settingsFollowTheKeyFromAnywhere() {
            compare(AppSettings.compactList.value, true)
            compare(bound.text, "compact")
            AppSettings.compactList.value = false
            compare(bound.text, "regular")
            TestDefaults.set("compactList", true)
            compare(bound.text, "compact")
            TestDefaults.set("compactList", "yes")   // another type reads as the default
            compare(AppSettings.compactList.value, true)
            verify(AppSettings.compactList.stored)
            AppSettings.oldFilesMonths.value = 8.4   // a number is stored as the row's integer
            compare(TestDefaults.kind("oldFilesMonths"), "Integer")
            compare(AppSettings.oldFilesMonths.value, 8)
            AppSettings.compactList.reset()
            verify(!TestDefaults.contains("compactList"))
            verify(!AppSettings.compactList.stored)
            compare(AppSettings.notARow, undefined)   // a key the table does not declare is no property
        }

        function test_lookFollowsItsKeys() {
            verify(Look.premium && Look.transitions && Look.visualEffects)
            TestDefaults.set("appVisual", "system")
            verify(!Look.premium)
            TestDefaults.set("enableVisualEffects", false)
            compare(Look.glowRadius(true, 8), 0)
            compare(Look.glowColor("red", true, 0.5).a, 0)
            TestDefaults.remove("enableVisualEffects")
            compare(Look.glowRadius(true, 8), 8)
            compare(Look.glowRadius(false, 8), 0)
        }

        function test_appTransitionIsInstantWithTransitionsOff() {
            TestDefaults.set("enableTransitions", false)
            fade.shown = false
            verify(!fade.visible)
            fade.shown = true
            verify(fade.visible)
            compare(fade.opacity, 1)
            TestDefaults.set("enableTransitions", true)
            fade.shown = false
            verify(fade.visible, "fades out while transitions are on")
            tryVerify(() => !fade.visible)
        }

        function test_popoverOpensAndClosesAtOnceWithTransitionsOff() {
            TestDefaults.set("enableTransitions", false)
            popover.open()
            verify(popover.opened)
            compare(popover.opacity, 1)
            popover.close()
            verify(!popover.visible)
            TestDefaults.set("enableTransitions", true)
            popover.open()
            verify(!popover.opened, "opening animates")
            tryVerify(() => popover.opened)
            popover.close()
            tryVerify(() => !popover.visible)
        }

        function test_withTransitionPreferenceRunsOnce() {
            let runs = 0
            TestDefaults.set("enableTransitions", false)
            Look.withTransitionPreference(() => { runs++; verify(!Look.animate) })
            compare(runs, 1)
        }

        function test_spinnerStopsAndStartsWithTheSetting() {
            verify(spinner.isAnimating)
            TestDefaults.set("enableTransitions", false)
            verify(!spinner.isAnimating)
            verify(!spinner.spinning)
            TestDefaults.set("enableTransitions", true)
            verify(spinner.isAnimating)
            compare(spinner.glowRadius, 6)
            spinner.size = 40
            compare(spinner.glowRadius, 40 * 0.28)
            spinner.size = 10
            compare(spinner.glowRadius, 6)
            spinner.appVisual = "system"
            spinner.size = 18
            compare(spinner.implicitWidth, 16)
            spinner.size = 18.5
            compare(spinner.implicitWidth, 32)
        }

        function test_visualEffectShowsTheFallbackWhileDisabled() {
            verify(effect.children[2].color.a < 1, "the material is translucent")
            verify(effect.blurring, "within the window with a backdrop it blurs")
            effect.isDisabled = true
            verify(!effect.blurring)
            compare(String(effect.children[2].color), String(Qt.rgba(0.2, 0.4, 0.6, 1)))
            effect.isDisabled = false
            verify(effect.blurring)
            effect.blendingMode = VisualEffectView.BehindWindow
            verify(!effect.blurring, "nothing of the desktop can be blurred")
            effect.blendingMode = VisualEffectView.WithinWindow
            effect.material = VisualEffectView.HudWindow   // reconfigured in place
            verify(effect.blurring)
        }

        // The folder to make readable is named, and only then is there a button to show it.
        function test_bannerNamesTheFolderAndShowsItsButtonOnlyWithOne() {
            verify(!findChild(plainBanner, "folderLine").visible)
            verify(!findChild(plainBanner, "folderButton").visible)
            const line = findChild(folderBanner, "folderLine")
            verify(line.visible)
            verify(line.text.indexOf("/home/user/.config") > 0, line.text)
            const button = findChild(folderBanner, "folderButton")
            verify(button.visible)
            compare(button.text, "Show")
        }

        function test_bannerRefreshButtonOnlyWithAnAction() {
            verify(!findChild(plainBanner, "refreshButton").visible)
            const refresh = findChild(refreshBanner, "refreshButton")
            verify(refresh.visible)
            mouseClick(refresh)
            compare(refreshBanner.refreshes, 1)
            mouseClick(refresh)
            compare(refreshBanner.refreshes, 2)
        }
    }
}
