import QtQuick
import QtTest
import Sorvana.Core
import Sorvana.Ui

Item {
    id: scene
    width: 800
    height: 500

    DropdownHost { id: host }
    property var chosenA: []
    property string sortValue: "Size"

    PremiumPicker {
        id: a
        x: 20; y: 20; width: 180
        pickerId: "a"; host: host
        options: ["Name", "Size", "Date"]
        selection: scene.sortValue
        onPicked: (o) => { scene.chosenA.push(o); scene.sortValue = o }
    }
    PremiumPicker {
        id: b
        x: 300; y: 20; width: 180
        pickerId: "b"; host: host
        options: [1, 2, 3]
        selection: 7
    }
    PremiumPicker {
        id: twin
        x: 550; y: 20; width: 180
        pickerId: "a"; host: host
        options: ["Name"]
        selection: "Name"
    }
    PremiumPicker {
        id: up
        x: 300; y: 400; width: 180
        pickerId: "up"; host: host; dropUp: true
        options: []
    }

    // Labels from a lookup that is no translation of QML's own, as a screen's C++ gives them.
    PremiumPicker {
        id: looked
        x: 20; y: 300; width: 180
        pickerId: "looked"; host: host
        options: ["active", "alphabetical"]
        selection: "active"
        labelFor: (o) => Strings.text(o === "active" ? "background_sort_active" : "background_sort_alphabetical")
    }

    // Labels longer than their trigger, as the screens' filters give them; one near the window's edge.
    PremiumPicker {
        id: narrowLong
        x: 20; y: 150; width: 110
        pickerId: "narrowLong"; host: host
        options: ["More Than 30 Days", "6 Months", "Installers & Disk Images (.dmg, .pkg, .deb)"]
        selection: "6 Months"
    }
    PremiumPicker {
        id: atEdge
        x: 690; y: 150; width: 100
        pickerId: "atEdge"; host: host
        options: ["Installers & Disk Images (.dmg, .pkg, .deb)", "Fast (Name and Size)"]
        selection: "Fast (Name and Size)"
    }

    SignalSpy { id: pickedSpy; target: a; signalName: "picked" }

    TestCase {
        name: "PremiumPicker"
        when: windowShown

        function init() {
            TestDefaults.clear()
            host.close()
            scene.chosenA = []
            scene.sortValue = "Size"
            pickedSpy.clear()
            a.appVisual = Qt.binding(() => Look.appVisual)
        }

        function visibleChecks(picker) {
            let n = 0
            const walk = (item) => {
                for (let i = 0; i < item.children.length; ++i) {
                    const c = item.children[i]
                    if (c.objectName === "checkmark" && c.visible)
                        ++n
                    walk(c)
                }
            }
            walk(picker.list)
            return n
        }

        function optionLabels(picker) {
            const out = []
            const walk = (item) => {
                for (let i = 0; i < item.children.length; ++i) {
                    const c = item.children[i]
                    if (c.objectName === "optionLabel")
                        out.push(c)
                    walk(c)
                }
            }
            walk(picker.list)
            return out
        }

        // Fault: every open list was as wide as its closed button and cut its labels ("More Than
        // 30 D…", "6 Mon…"). The open list shows each label whole, inside the window.
        function test_theOpenListShowsEveryLabelWholeInsideTheWindow() {
            TestDefaults.set("enableTransitions", false)
            for (const p of [narrowLong, atEdge]) {
                mouseClick(p.trigger)
                verify(p.isOpen)
                const labels = optionLabels(p)
                compare(labels.length, p.options.length)
                for (const l of labels)
                    verify(!l.truncated, p.pickerId + ": " + l.text + " is cut")
                verify(p.list.width >= p.width)
                const left = p.list.mapToItem(null, 0, 0).x
                verify(left >= 0, p.pickerId + " starts at " + left)
                verify(left + p.list.width <= scene.width, p.pickerId + " ends at " + (left + p.list.width))
                host.close()
            }
            // A list whose labels fit its trigger keeps the trigger's width and place.
            mouseClick(a.trigger)
            compare(a.list.width, a.width)
            compare(a.list.x, 0)
        }

        function test_openingBClosesA() {
            mouseClick(a.trigger)
            verify(a.isOpen)
            compare(host.openDropdown, "a")
            mouseClick(b.trigger)
            verify(!a.isOpen)
            verify(b.isOpen)
            compare(host.openDropdown, "b")
        }

        function test_clickingTheOpenTriggerCloses() {
            mouseClick(b.trigger)
            verify(b.isOpen)
            mouseClick(b.trigger)
            verify(!b.isOpen)
            compare(host.openDropdown, null)
        }

        function test_pickersWithTheSameIdOpenTogether() {
            mouseClick(a.trigger)
            verify(twin.isOpen)
            mouseClick(twin.trigger)
            verify(!a.isOpen)
        }

        function test_selectionNotAmongOptionsShowsNoCheckmark() {
            TestDefaults.set("enableTransitions", false)
            host.openDropdown = "b"
            compare(visibleChecks(b), 0)
            host.openDropdown = "a"
            compare(visibleChecks(a), 1)
        }

        function test_choosingAnOptionEmitsAndCloses() {
            TestDefaults.set("enableTransitions", false)
            mouseClick(a.trigger)
            const rows = a.list.children[0].children
            mouseClick(rows[2])          // "Date"
            compare(pickedSpy.count, 1)
            compare(scene.sortValue, "Date")
            verify(!a.isOpen)
            compare(a.trigger.contentItem.children[0].text, "Date")
            // The option already chosen is still written and the list still closes.
            mouseClick(a.trigger)
            mouseClick(a.list.children[0].children[2])
            compare(pickedSpy.count, 2)
            compare(scene.chosenA, ["Date", "Date"])
            verify(!a.isOpen)
        }

        function test_keyboardOpensAndChooses() {
            TestDefaults.set("enableTransitions", false)
            a.trigger.forceActiveFocus()
            keyClick(Qt.Key_Space)
            verify(a.isOpen)
            const row = a.list.children[0].children[0]
            row.forceActiveFocus()
            keyClick(Qt.Key_Space)
            compare(scene.sortValue, "Name")
            verify(!a.isOpen)
        }

        function test_hoverFollowsThePointerRowByRow() {
            TestDefaults.set("enableTransitions", false)
            mouseClick(a.trigger)
            const rows = a.list.children[0].children
            mouseMove(rows[0], 20, 5)
            compare(a.hoveredOption, "Name")
            compare(rows[0].scale, 1.02)
            mouseMove(rows[1], 20, 5)
            compare(a.hoveredOption, "Size")
            compare(rows[0].scale, 1.0)
            mouseMove(scene, 780, 480)
            compare(a.hoveredOption, undefined)
            // The trigger's own hover.
            mouseMove(a.trigger, 10, 10)
            verify(a.isHoveringMain)
        }

        function test_withTransitionsOffTheListOpensAndClosesAtOnce() {
            TestDefaults.set("enableTransitions", false)
            mouseClick(a.trigger)
            compare(a.list.opacity, 1)
            compare(a.list.scale, 1)
            mouseClick(a.trigger)
            compare(a.list.opacity, 0)
            verify(!a.list.visible)
        }

        function test_withTransitionsOnTheListAnimates() {
            mouseClick(a.trigger)
            verify(a.list.opacity < 1)
            tryCompare(a.list, "opacity", 1)
        }

        function test_emptyOptionsOpenAsPaddingAlone() {
            TestDefaults.set("enableTransitions", false)
            mouseClick(up.trigger)
            verify(up.isOpen)
            compare(up.list.height, 8)
        }

        function test_dropUpSitsFourPointsAboveTheTrigger() {
            TestDefaults.set("enableTransitions", false)
            mouseClick(up.trigger)
            compare(up.list.y + up.list.height, up.trigger.y - 4)
            compare(up.list.transformOrigin, Item.Bottom)
            host.openDropdown = "a"
            compare(a.list.y, a.trigger.y + 30)
        }

        function test_openPickerDrawsAboveItsNeighbours() {
            mouseClick(a.trigger)
            compare(a.z, 1000)
            host.close()
            compare(a.z, 0)
        }

        function test_systemLookShowsTheNativeMenuThatOnlyChangesTheSelection() {
            TestDefaults.set("appVisual", "system")
            verify(!a.premiumLook)
            verify(a.trigger.visible)
            verify(a.trigger.hasOwnProperty("displayText"))
            compare(a.trigger.displayText, "Size")
            a.trigger.activated(0)
            compare(scene.sortValue, "Name")
            compare(host.openDropdown, null)
            host.openDropdown = "a"
            verify(!a.isOpen, "the native look never unfolds the custom list")
        }

        function test_glassBrightensOnHoverOnlyWhenTranslucent() {
            TestDefaults.set("enableTransitions", false)
            const glass = a.trigger.background.children[0].children[0]
            compare(glass.opacity, 0.8)
            mouseMove(a.trigger, 10, 10)
            compare(glass.opacity, 1.0)
            a.isOpaque = true
            compare(glass.opacity, 0)
            a.isOpaque = false
        }

        // Fault: a language switch left a picker whose labels come from C++ in the old language.
        function test_aLanguageSwitchRewordsLabelsFromALookup() {
            TestDefaults.set("appLanguage", "en")
            const english = Strings.text("background_sort_active")
            compare(looked.selectionLabel, english)
            TestDefaults.set("appLanguage", "de")
            const german = Strings.text("background_sort_active")
            verify(german !== english)
            compare(looked.selectionLabel, german)
            TestDefaults.set("appLanguage", "en")
            compare(looked.selectionLabel, english)
        }
    }
}
