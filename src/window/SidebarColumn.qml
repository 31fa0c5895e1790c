import QtQuick
import Sorvana.Ui
import Sorvana.Window

// The navigation column: room under the title bar, the scrolling list of rows, a faint footer
// line and the brand header.
Item {
    id: column
    property ZirezuvWindowState windowState
    readonly property color appGreen: Qt.rgba(0.12, 0.65, 0.25, 1)

    clip: true

    // The view whose picture the glass blurs; none draws the glass as its tint alone.
    property Item backdrop: null
    // Whether the list reaches below the column's visible part.
    readonly property bool canScroll: scroller.contentHeight > scroller.height + 0.5

    // Until the window's first frame is on the screen only the rows it can show are made; the
    // others wait below the column's view in slots of a row's height, so the list is as long.
    readonly property bool allRowsWanted: !windowState || windowState.firstFrameShown
    readonly property real rowSlotHeight: AppSettings.compactList.value ? 28 : 36
    // The height of a section title's line, as the titles below are set; read only while rows wait.
    FontMetrics {
        id: sectionTitleLine
        font.pixelSize: 11
        font.bold: true
    }
    // Where each section's first row starts at the least (a title's line and 20, rows of a slot's
    // height), while rows still wait; a row that may start within the view is made at once.
    readonly property var firstRowTops: {
        if (allRowsWanted)
            return []
        const tops = []
        let y = 2 // the list's own offset in the scroller
        for (const s of windowState.sidebarSections) {
            if (s.titleKey !== "")
                y += sectionTitleLine.height + 20 + 4
            tops.push(y)
            y += s.rows.length * (rowSlotHeight + 4) // the last row's spacing is the list's
        }
        return tops
    }

    // By the keyboard the sidebar is one stop of Tab, as a desktop list is: Tab comes to the row the
    // arrows were last on, else to the open one; Up and Down move along the rows (over the
    // section titles, past rows that are switched off), Home and End go to the first and the last,
    // and Return or Space open the focused row. Opening a row makes it the stop. A row that has
    // the focus stays the stop until the focus leaves it (Qt Quick keeps the focused item on the
    // Tab chain).
    property string focusedRow: ""
    property string keyboardRow: ""
    readonly property string tabStopRow: {
        let first = "", open = "", kept = "", focused = ""
        for (const s of (windowState ? windowState.sidebarSections : [])) {
            for (const r of s.rows) {
                if (r.item === focusedRow)
                    focused = r.item
                if (r.isDisabled)
                    continue
                if (first === "")
                    first = r.item
                if (r.isSelected && open === "")
                    open = r.item
                if (r.item === keyboardRow)
                    kept = r.item
            }
        }
        return focused !== "" ? focused : kept !== "" ? kept : open !== "" ? open : first
    }
    function rowFocusChanged(item, focused) {
        if (focused) {
            focusedRow = item
            keyboardRow = item
        } else if (focusedRow === item) {
            focusedRow = ""
        }
    }
    Connections {
        target: column.windowState
        function onSelectionChanged() { column.keyboardRow = "" }
    }
    // The rows as they stand, top to bottom.
    function rowSlots() {
        const out = []
        for (let i = 0; i < list.children.length; ++i) {
            const section = list.children[i]
            for (let j = 0; j < section.children.length; ++j) {
                const slot = section.children[j]
                if (slot.objectName === "sidebarRowSlot" && slot.item)
                    out.push(slot)
            }
        }
        return out
    }
    function focusRow(slot) { slot.item.takeKeyboardFocus() }
    function moveKeyboard(from, step) {
        const slots = rowSlots()
        const at = slots.findIndex(s => s.modelData.item === from)
        if (at < 0)
            return
        for (let i = at + step; i >= 0 && i < slots.length; i += step) {
            if (!slots[i].modelData.isDisabled) {
                focusRow(slots[i])
                return
            }
        }
    }
    function moveKeyboardToEdge(last) {
        const slots = rowSlots()
        if (last)
            slots.reverse()
        const target = slots.find(s => !s.modelData.isDisabled)
        if (target)
            focusRow(target)
    }

    // The sidebar keeps its own background in both looks: the panel colour, the sidebar glass
    // (its fallback colour while the glass is switched off) and a diagonal wash of the accent.
    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(20 / 255, 30 / 255, 25 / 255, 1)
    }
    VisualEffectView {
        id: glass
        objectName: "sidebarGlass"
        anchors.fill: parent
        material: VisualEffectView.Sidebar
        blendingMode: VisualEffectView.WithinWindow
        isDisabled: column.windowState ? column.windowState.disableGlassEffect : true
        fallbackColor: Qt.rgba(20 / 255, 30 / 255, 25 / 255, 1)
        backdrop: column.backdrop
    }
    DiagonalWash {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(0.12, 0.65, 0.25, 0.16) }
            GradientStop { position: 0.5; color: Qt.rgba(0.12, 0.65, 0.25, 0.08) }
            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.1) }
        }
    }

    Column {
        anchors.fill: parent
        anchors.topMargin: 10

        Item { width: 1; height: 38 }

        Flickable {
            id: scroller
            objectName: "sidebarScroller"
            width: parent.width
            height: parent.height - 38 - footer.height
            contentHeight: list.implicitHeight + 30
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            // Rows fade out at the edges while there is more of the list than fits, so the list
            // shows that it goes on; a list that fits is drawn plain. Where the scene graph draws
            // no shader effects the fade is left out (LayerEffectHost) and the rows drawn plain.
            layer.enabled: column.canScroll
            layer.effect: EdgeFadeMask {
                fadeTop: true
                fadeBottom: true
                topFadeEnd: 0.01
                bottomFadeStart: 0.91
            }

            Column {
                id: list
                x: 12
                y: 2
                width: scroller.width - 24
                spacing: 4

                // The rows stay made while the sections do: a change of the sidebar updates the
                // rows it changed.
                Repeater {
                    model: column.windowState ? column.windowState.sidebarModel : []
                    delegate: Column {
                        id: section
                        required property var modelData
                        required property int index
                        width: list.width
                        spacing: 4

                        Item {
                            visible: section.modelData.titleKey !== ""
                            width: parent.width
                            height: visible ? header.implicitHeight + 20 : 0
                            Text {
                                id: header
                                x: 8
                                y: 16
                                text: section.modelData.title
                                font.pixelSize: 11
                                font.bold: true
                                color: Theme.secondary
                                opacity: 0.7
                            }
                        }

                        Repeater {
                            model: section.modelData.rows
                            delegate: Loader {
                                id: slot
                                required property var modelData
                                required property int index
                                width: section.width
                                height: item ? item.implicitHeight : column.rowSlotHeight
                                objectName: "sidebarRowSlot"
                                readonly property bool inFirstView: !column.allRowsWanted
                                    && column.firstRowTops[section.index] + index * (column.rowSlotHeight + 4) < scroller.height
                                property bool wanted: false
                                onInFirstViewChanged: if (inFirstView) wanted = true
                                Component.onCompleted: if (inFirstView) wanted = true
                                active: column.allRowsWanted || wanted
                                // Absent texts and colours arrive as undefined, which the row
                                // reads as "none"; it colours a switched-off tool by the service's map.
                                sourceComponent: PremiumSidebarRow {
                                    title: slot.modelData.title
                                    toolKey: slot.modelData.toolKey
                                    icon: slot.modelData.icon
                                    isSelected: slot.modelData.isSelected
                                    badgeCount: slot.modelData.badgeCount
                                    badgeString: slot.modelData.badgeString
                                    statusIcon: slot.modelData.statusIcon
                                    statusColor: slot.modelData.statusColor
                                    statusHelp: slot.modelData.statusHelp
                                    isLoading: slot.modelData.isLoading
                                    loadingProgress: slot.modelData.loadingProgress
                                    isQueued: slot.modelData.isQueued
                                    iconScale: slot.modelData.iconScale
                                    badgeColorOverride: slot.modelData.badgeColor
                                    isDisabled: slot.modelData.isDisabled
                                    availability: column.windowState.toolAvailability
                                    isTabStop: column.tabStopRow === slot.modelData.item
                                    onTapped: column.windowState.tapRow(slot.modelData.item)
                                    onKeyboardStep: (step) => column.moveKeyboard(slot.modelData.item, step)
                                    onKeyboardEdge: (last) => column.moveKeyboardToEdge(last)
                                    onHasKeyboardFocusChanged: column.rowFocusChanged(slot.modelData.item, hasKeyboardFocus)
                                }
                            }
                        }
                    }
                }
            }
        }

        Column {
            id: footer
            width: parent.width
            // Its height is known as soon as its parts are made, not only once the column is first
            // laid out (in the first frame's polish): the scroller's height and with it the rows
            // the first frame makes follow from it.
            height: footerLine.height + brandHeader.implicitHeight
            Item {
                id: footerLine
                width: parent.width
                height: 19
                Rectangle {
                    x: 16
                    y: 6
                    width: parent.width - 32
                    height: 1
                    color: Theme.secondary
                    opacity: 0.3
                }
            }
            SidebarBrandHeader {
                id: brandHeader
                width: parent.width
                onTapped: column.windowState.selectItem("about")
            }
        }
    }
}
