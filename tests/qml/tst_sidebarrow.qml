import QtQuick
import QtTest
import Sorvana.Ui

Item {
    id: scene
    width: 400
    height: 300

    Component {
        id: rowComponent
        PremiumSidebarRow { width: 300; title: "Storage"; icon: "internaldrive" }
    }
    Component { id: spyComponent; SignalSpy {} }

    TestCase {
        id: test
        name: "PremiumSidebarRow"
        when: windowShown

        function init() {
            TestDefaults.clear()
            TestDefaults.set("enableTransitions", false)
            Look.setApplicationActive(true)
            mouseMove(scene, 390, 290)
        }
        function make(props) {
            const row = createTemporaryObject(rowComponent, scene, props || {})
            verify(row)
            waitForRendering(row)
            return row
        }
        function accessoryName(row) {
            const loader = findChild(row, "accessory")
            return loader.item ? loader.item.objectName : ""
        }

        function test_accessoryShowsTheFirstThatApplies_data() {
            return [
                { tag: "loading wins over queued", props: { isLoading: true, isQueued: true, badgeCount: 3 }, shown: "progressAccessory" },
                { tag: "queued wins over a count", props: { isQueued: true, badgeCount: 3 }, shown: "queuedAccessory" },
                { tag: "status", props: { statusIcon: "checkmark.circle.fill", badgeString: "OK" }, shown: "statusAccessory" },
                { tag: "text badge wins over a count", props: { badgeString: "12 MB", badgeCount: 4 }, shown: "textBadge" },
                { tag: "count", props: { badgeCount: 4 }, shown: "countBadge" },
                { tag: "count of zero", props: { badgeCount: 0 }, shown: "" },
            ]
        }
        function test_accessoryShowsTheFirstThatApplies(data) {
            compare(accessoryName(make(data.props)), data.shown)
        }

        // A badge beside a title too long for both gives way: smaller, and the all-clean badge as
        // its check mark; beside a short title it stays as it is.
        function test_aBadgeGivesWayToALongTitle_data() {
            return [
                { tag: "short title, text badge", props: { title: "Storage", badgeString: "12 MB" }, tight: false, shown: "textBadge" },
                { tag: "long title, text badge", props: { title: "Cloud-Speicher optimieren und aufräumen, jetzt sofort", badgeString: "12,4 GB" }, tight: true, shown: "textBadge" },
                { tag: "long title, all clean", props: { title: "Cloud-Speicher optimieren und aufräumen, jetzt sofort", badgeString: "All Clean" }, tight: true, shown: "allCleanMark" },
                { tag: "long title, count", props: { title: "Cloud-Speicher optimieren und aufräumen, jetzt sofort", badgeCount: 1234 }, tight: true, shown: "countBadge" },
                { tag: "long title, no badge", props: { title: "Cloud-Speicher optimieren und aufräumen, jetzt sofort" }, tight: false, shown: "" },
            ]
        }
        function test_aBadgeGivesWayToALongTitle(data) {
            const row = make(data.props)
            compare(row.tightBadge, data.tight)
            compare(accessoryName(row), data.shown)
        }

        function test_tapAndKeyboardEmitTappedButNotWhenDisabled() {
            const row = make()
            const spy = createTemporaryObject(spyComponent, test, { target: row, signalName: "tapped" })
            mouseClick(row)
            compare(spy.count, 1)
            row.children[0].forceActiveFocus()
            keyClick(Qt.Key_Space)
            compare(spy.count, 2)
            row.isDisabled = true
            mouseClick(row)
            compare(spy.count, 2)
        }

        function test_hoverGrowsOnlyUnselectedEnabledRows() {
            const row = make()
            mouseMove(row, 50, 5)
            verify(row.isHovered)
            compare(row.scale, 1.015)
            row.isSelected = true
            compare(row.scale, 1)
        }

        function test_disabledRowPulsesOnlyWhileActiveInThePremiumLook() {
            const row = make({ isDisabled: true })
            verify(!row.pulsing, "transitions are off")
            TestDefaults.set("enableTransitions", true)
            verify(row.pulsing)
            Look.setApplicationActive(false)
            verify(!row.pulsing)
            compare(row.pulse, 0)
            compare(row.opacity, 0.44)
            Look.setApplicationActive(true)
            verify(row.pulsing)
            TestDefaults.set("appVisual", "clean")
            verify(!row.pulsing)
            row.isSelected = true
            compare(row.opacity, 1)
        }

        function test_maintenanceDrawsTheRowInOrange() {
            const row = make({ title: qsTr("ram_optimizer_title"), toolKey: "ram", icon: "memorychip", availability: { ram: false } })
            verify(row.isUnderMaintenance)
            compare(String(findChild(row, "rowTitle").color), String(Theme.cleanupColor))
            row.availability = { ram: true }
            verify(!row.isUnderMaintenance)
        }

        function test_pieProgressIsClampedAndANonNumberShowsTheSpinner() {
            const row = make({ isLoading: true, loadingProgress: 1.7 })
            const glyph = findChild(row, "progressAccessory")
            const pie = glyph.children[0]
            verify(pie.visible)
            compare(pie.Accessible.description, "100%")
            row.loadingProgress = -0.2
            compare(pie.Accessible.description, "0%")
            row.loadingProgress = NaN
            verify(!pie.visible)
            verify(glyph.children[1].visible)
            row.loadingProgress = undefined
            verify(glyph.children[1].visible)
        }

        function test_symbolFallbacks() {
            const row = make({ icon: "no.such.symbol" })
            compare(row.resolvedSymbolName, "questionmark.circle")
            row.icon = "gauge"
            compare(findChild(row, "rowSymbol").size, 19)
            TestDefaults.set("compactList", false)
            compare(findChild(row, "rowSymbol").size, 23.75)
        }
    }
}
