import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui

// A popover (a tool screen's settings panel) that fades and scales in and out while transitions
// are on, and opens and closes at once while they are off. It takes the keyboard focus while open,
// so Escape closes it rather than reaching the window, where Escape leaves the screen.
Basic.Popup {
    id: popup
    focus: true
    padding: 12
    // Opened beside the window's edge, it is moved in rather than drawn past it.
    margins: Theme.popoverMargin
    background: Rectangle {
        radius: 10
        color: Theme.premiumGreenRaised
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.1)
    }
    enter: Look.animate ? fadeIn : null
    exit: Look.animate ? fadeOut : null
    readonly property Transition fadeIn: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 180; easing.type: Easing.OutQuad }
        NumberAnimation { property: "scale"; from: 0.96; to: 1; duration: 180; easing.type: Easing.OutQuad }
    }
    readonly property Transition fadeOut: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 140; easing.type: Easing.InQuad }
    }
}
