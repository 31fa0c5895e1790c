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

        // Seen: "Следы и конфиденциальность" beside its all-clean badge drew the badge as a lone
        // check mark, another tool's status glyph, and "Cloud-Speicher optimieren" shrank to a type
        // too small to read. A long title takes at most a slightly smaller type, then a second
        // line and an ellipsis; the badge keeps its words.
        function test_aLongTitleWrapsBesideItsBadgeInsteadOfShrinking_data() {
            return [
                { tag: "short title, text badge", props: { title: "Storage", badgeString: "12 MB" }, shown: "textBadge", size: 14, lines: 1 },
                { tag: "long title, all clean", props: { title: "Следы и конфиденциальность", badgeString: "Все чисто" }, shown: "textBadge", lines: 2 },
                { tag: "long title, unavailable", props: { title: "Cloud-Speicher optimieren", badgeString: "Nicht verfügbar" }, shown: "textBadge", lines: 2 },
                { tag: "long title, count", props: { title: "Cloud-Speicher optimieren und aufräumen, jetzt sofort, gründlich und alles auf einmal", badgeCount: 1234 }, shown: "countBadge", lines: 2, elided: true },
                { tag: "long title, no badge", props: { title: "Cloud-Speicher optimieren" }, shown: "", lines: 1 },
            ]
        }
        function test_aLongTitleWrapsBesideItsBadgeInsteadOfShrinking(data) {
            const props = Object.assign({ width: 270 }, data.props) // the sidebar's width
            const row = make(props)
            const title = findChild(row, "rowTitle")
            compare(accessoryName(row), data.shown)
            verify(title.font.pixelSize >= 12, "the title's type stays readable: " + title.font.pixelSize)
            if (data.size !== undefined)
                compare(title.font.pixelSize, data.size)
            compare(title.lineCount, data.lines)
            compare(title.truncated, data.elided === true)
            // The title and the accessory share the row without overlapping.
            const loader = findChild(row, "accessory")
            if (loader.item)
                verify(title.x + Math.min(title.width, title.implicitWidth) <= loader.x + 0.5,
                       "title ends at " + (title.x + title.width) + ", badge starts at " + loader.x)
            const single = createTemporaryObject(rowComponent, scene, { width: 270, title: "Storage" })
            waitForRendering(single)
            if (data.lines === 2)
                verify(row.implicitHeight > single.implicitHeight, "a title on two lines makes its row taller")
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
