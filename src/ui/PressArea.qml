import QtQuick

// The pointer area of a control drawn by hand (a card, a row, a link, a round button): a mouse
// area that the keyboard reaches as well. Tab stops at it while it can be clicked, and Space (and
// Return, which the window's KeyboardFocus turns into Space) clicks it; the window's focus ring
// shows where it is. Use it as a MouseArea: `onClicked` runs for the pointer and the keyboard
// alike (the keyboard's click carries no mouse event).
//   PressArea { anchors.fill: parent; onClicked: view.startScan() }
MouseArea {
    id: area

    // False for an area that only repeats a control beside it (the keyboard stops at that one).
    property bool keyboardReachable: true

    activeFocusOnTab: keyboardReachable && enabled && visible
    Accessible.role: Accessible.Button
    Accessible.onPressAction: area.clicked(null)
    Keys.onSpacePressed: (event) => {
        if (event.isAutoRepeat)
            return
        area.clicked(null)
    }
}
