import QtQuick
import Sorvana.Ui

// What a sheet, a card or a confirmation stands on while it lies over the window or a screen,
// filling what it covers. While it `holds` (as long as it shows, unless told otherwise), nothing
// behind it can be reached:
// - its backdrop takes every click, wheel turn and hover, so nothing under it reacts to the
//   pointer (no hover look, no tool tip coming up over the sheet);
// - the keyboard stays inside it (`KeyboardFocus.modal`): Tab, Shift+Tab and the arrows move only
//   among its controls, Return with none of them focused presses `defaultControl` (none for a
//   sheet whose confirmation no key gives), and Escape that nothing inside it took emits
//   `escapePressed`, on which the sheet closes;
// - as it goes, the focus goes back to what had it before it came.
// The content goes inside, above the backdrop:
//   SheetLayer { onEscapePressed: view.showingPolicy = false
//                PrivacyPolicyView { anchors.centerIn: parent } }
Item {
    id: layer

    property bool holds: visible
    property Item defaultControl: null
    // The backdrop's dimming (transparent where the sheet draws its own), and its object name.
    property color dimColor: Qt.rgba(0, 0, 0, 0.4)
    property string backdropName: "sheetBackdrop"
    signal escapePressed()
    // A click on the backdrop, outside the content (a sheet that closes on it says so).
    signal backdropClicked()

    anchors.fill: parent
    KeyboardFocus.modal: holds
    KeyboardFocus.defaultControl: defaultControl
    KeyboardFocus.onEscapePressed: layer.escapePressed()

    Rectangle {
        objectName: layer.backdropName
        anchors.fill: parent
        color: layer.dimColor
        MouseArea {
            anchors.fill: parent
            enabled: layer.holds
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onWheel: (wheel) => wheel.accepted = true
            onClicked: layer.backdropClicked()
        }
    }
}
