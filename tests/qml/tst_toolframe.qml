import QtQuick
import QtTest
import Sorvana.Core
import Sorvana.Ui

// The shared pieces of a tool screen's frame, where they decide something themselves.
Item {
    id: scene
    width: 700
    height: 400

    property string query: ""
    ToolSearchField {
        id: search
        x: 20; y: 20; width: 260; height: 28
        placeholder: "Search..."
        text: scene.query
        onEdited: (text) => scene.query = text
    }
    SignalSpy { id: edits; target: search; signalName: "edited" }

    ToolPrimaryActionButton { id: pill; x: 20; y: 80; text: "Remove"; tint: Theme.red }

    ToolHeaderTitle { id: title; x: 20; y: 160; symbol: "trash"; title: "Trash"; subtitle: "Old files"; subtitleWidth: 300; leadsToIntro: true }
    SignalSpy { id: introRequests; target: title; signalName: "introRequested" }

    TestCase {
        name: "ToolFrame"
        when: windowShown

        function init() {
            TestDefaults.clear()
            TestDefaults.set("enableTransitions", false)
            scene.query = ""
            edits.clear()
            introRequests.clear()
            pill.active = true
            title.introAvailable = true
            mouseMove(scene, 690, 390)
        }

        function test_typingReportsEachKeystrokeAndAQueryFromOutsideShowsWithoutOne() {
            const input = findChild(search, "searchInput")
            mouseClick(input)
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_B)
            compare(edits.count, 2)
            compare(scene.query, "ab")
            scene.query = "holiday"
            compare(input.text, "holiday")
            compare(edits.count, 2)
        }

        function test_thePillIsGreyAndStillWithoutASelection() {
            waitForRendering(pill)
            mouseMove(pill, 10, 10)
            verify(pill.hot)
            compare(pill.scale, 1.035)
            compare(pill.fill, Theme.red)
            pill.active = false
            verify(!pill.hot)
            compare(pill.scale, 1)
            compare(pill.fill, Look.alpha(Theme.secondary, 0.5))
        }

        function test_theSymbolAsksForTheIntroOnlyWhileItLeadsThere() {
            const symbol = findChild(title, "headerIcon")
            waitForRendering(title)
            mouseClick(symbol)
            compare(introRequests.count, 1)
            title.introAvailable = false
            mouseClick(symbol)
            compare(introRequests.count, 1)
        }
    }
}
