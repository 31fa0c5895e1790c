import QtQuick
import QtQuick.Templates as T
import Sorvana.Ui

// The keyboard focus made visible, for every screen, sheet and dialog of a window: a ring around
// the control that has the focus, drawn over everything (the dialogs too), while `keys` says the
// keyboard moved or used the focus. It is white with a dark edge, so it shows on the dark panels
// as on the green buttons. A control the focus reaches inside a scrolled list is scrolled into
// view first.
//   FocusRing { keys: keyboardFocus }
Item {
    id: ring

    property KeyboardFocus keys: null
    readonly property Item target: Window.activeFocusItem
    readonly property bool wanted: showsAround(target)

    // Whether the ring goes around `item`: a control of the Tab chain, not what holds the focus
    // without being one (a layer, a screen, the window's view), around which it would only frame
    // the window. The handlers below ask it of the target they are called for: a change of the
    // target reaches them before `wanted` follows it, so a target that went (the window lost the
    // keyboard) would still be wanted there.
    function showsAround(item) {
        return keys !== null && keys.shown && item !== null && item !== Window.contentItem && item.activeFocusOnTab
            && item.visible && item.width > 0 && item.height > 0
    }

    // Above the dialogs, which live in the window's overlay.
    parent: T.Overlay.overlay
    z: 1000000
    visible: wanted
    enabled: false

    // Where the control is now: its place follows it while it moves (a list scrolls, a sheet
    // slides in), read a few times a second while the ring shows.
    function follow() {
        const item = target
        if (!showsAround(item) || !parent)
            return
        const p = item.mapToItem(parent, 0, 0)
        const s = item.mapToItem(parent, item.width, item.height)
        x = p.x - 3
        y = p.y - 3
        width = s.x - p.x + 6
        height = s.y - p.y + 6
    }

    // Scrolls every list or scrolled page around the control so that it shows whole.
    function reveal() {
        const item = target
        if (!showsAround(item))
            return
        for (let area = item.parent; area; area = area.parent) {
            if (area.contentItem === undefined || area.contentY === undefined || area.contentHeight === undefined
                    || area.originY === undefined || area.contentHeight <= area.height)
                continue
            const top = item.mapToItem(area.contentItem, 0, 0).y
            const bottom = top + item.height
            const margin = 12
            if (top - margin < area.contentY)
                area.contentY = Math.max(area.originY, top - margin)
            else if (bottom + margin > area.contentY + area.height)
                area.contentY = Math.min(area.originY + area.contentHeight - area.height, bottom + margin - area.height)
        }
    }

    onTargetChanged: { reveal(); follow() }
    onWantedChanged: { reveal(); follow() }
    Timer {
        interval: 60
        repeat: true
        running: ring.wanted
        onTriggered: ring.follow()
    }

    readonly property real cornerRadius: ring.target ? Math.min(ring.height / 2, 10) : 0
    Rectangle {
        objectName: "focusRing"
        anchors.fill: parent
        radius: ring.cornerRadius
        color: "transparent"
        border.width: 3
        border.color: Qt.rgba(0, 0, 0, 0.55)
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: 0.5
        radius: ring.cornerRadius
        color: "transparent"
        border.width: 2
        border.color: "white"
    }
}
