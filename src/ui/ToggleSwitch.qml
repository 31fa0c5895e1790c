import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui

// The one switch of the application, in every settings panel and popover: a green track while
// on (`tint`), grey while off, faded while disabled; while on it is drawn 3.5 % larger about its
// centre, and the change springs (0.24 s, damping 0.72) while `motionEnabled`, otherwise it
// jumps. Its track is the item named "switchTrack".
Basic.Switch {
    id: sw
    property color tint: Theme.appGreen
    property bool motionEnabled: Look.transitions

    padding: 0
    scale: checked ? 1.035 : 1.0
    Behavior on scale { enabled: sw.motionEnabled; Spring { response: 0.24; dampingFraction: 0.72 } }
    Accessible.role: Accessible.CheckBox
    Accessible.checked: checked

    indicator: Rectangle {
        objectName: "switchTrack"
        implicitWidth: 38
        implicitHeight: 22
        x: sw.leftPadding
        y: sw.topPadding + (sw.availableHeight - height) / 2
        radius: 11
        color: sw.checked ? sw.tint : Look.alpha(Theme.secondary, 0.35)
        // The track's edge while off, so that a switch that is off still reads as one on the dark
        // surfaces, where the grey track alone sank into them.
        border.width: sw.checked ? 0 : 1
        border.color: Look.alpha(Theme.secondary, 0.55)
        opacity: sw.enabled ? 1 : 0.5
        Rectangle {
            width: 18
            height: 18
            radius: 9
            y: 2
            x: sw.checked ? parent.width - width - 2 : 2
            color: "white"
            Behavior on x { enabled: Look.animate; NumberAnimation { duration: 140 } }
        }
    }
}
