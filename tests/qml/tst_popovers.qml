import QtQuick
import QtTest
import Sorvana.Ui
import Sorvana.Tools.Maintenance

// A popover opened beside the window's edge stays inside the window, and a maintenance task's
// question mark opens its reason without ticking or unticking the task.
Item {
    id: scene
    width: 900
    height: 400

    // Stands in for the maintenance manager: counts the ticks the row asks for.
    QtObject {
        id: manager
        property var toggled: []
        function toggleSelection(type) { toggled.push(type) }
    }

    MaintenanceTaskRow {
        id: row
        x: 20; y: 20
        width: scene.width - 40
        manager: manager
        type: "purgeableSpace"
        title: "Free Purgeable Space"
        taskDescription: "Not on this system."
        isSelected: false
        badgeShown: true
        badgeText: "Unavailable"
        showsReasonButton: true
        reasonText: "This system keeps no purgeable space, so there is nothing to free here."
    }

    // A settings popover under a button at the trailing edge, as the tool screens open theirs.
    Rectangle {
        id: edgeButton
        x: scene.width - width - 4
        y: 200
        width: 24; height: 24
        TransitionAwarePopup {
            id: edgePopover
            y: edgeButton.height + 6
            x: -width / 2
            width: 300
            height: 80
        }
    }

    function find(item, name) {
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = find(item.children[i], name)
            if (found)
                return found
        }
        return null
    }
    function findPopup(item, name) {
        for (let i = 0; i < item.data.length; ++i) {
            const d = item.data[i]
            if (d.objectName === name && d.opened !== undefined)
                return d
            if (d.data !== undefined) {
                const found = findPopup(d, name)
                if (found)
                    return found
            }
        }
        return null
    }
    // Where a popup lies in the window.
    function windowRect(popup) {
        const at = popup.contentItem.mapToItem(null, 0, 0)
        return { left: at.x - popup.leftPadding, right: at.x - popup.leftPadding + popup.width }
    }

    TestCase {
        name: "Popovers"
        when: windowShown

        function cleanup() {
            edgePopover.close()
            row.showingUnavailableReason = false
            manager.toggled = []
            wait(50)
        }

        // Fault: the row's tap and the question mark's tap both fired, so asking why a task
        // cannot run also ticked it.
        function test_questionMarkOpensTheReasonAndTicksNothing() {
            const question = scene.find(row, "questionButton")
            verify(question !== null)
            verify(question.visible)
            mouseClick(question, question.width / 2, question.height / 2)
            const popover = scene.findPopup(question, "reasonPopover")
            verify(popover !== null)
            tryCompare(popover, "opened", true)
            compare(manager.toggled.length, 0)

            // A tap elsewhere on the row still ticks the task, once.
            popover.close()
            tryCompare(popover, "opened", false)
            mouseClick(row, 60, row.height / 2)
            compare(manager.toggled, ["purgeableSpace"])
        }

        // Fault: the reason popover, centred under a question mark at the trailing edge, ran
        // past the window. It is moved in to stay inside, as every popover is.
        function test_popoversBesideTheEdgeStayInsideTheWindow() {
            const question = scene.find(row, "questionButton")
            mouseClick(question, question.width / 2, question.height / 2)
            const reason = scene.findPopup(question, "reasonPopover")
            tryCompare(reason, "opened", true)
            const r = scene.windowRect(reason)
            verify(r.right <= scene.width - Theme.popoverMargin + 0.5, "ends at " + r.right)
            verify(r.left >= Theme.popoverMargin - 0.5, "starts at " + r.left)

            edgePopover.open()
            tryCompare(edgePopover, "opened", true)
            const e = scene.windowRect(edgePopover)
            verify(e.right <= scene.width - Theme.popoverMargin + 0.5, "ends at " + e.right)
        }
    }
}
