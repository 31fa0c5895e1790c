import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui

// A switch whose track is green while on (the plain style draws on and off nearly alike here).
Basic.Switch {
    id: sw
    property Item screen: null
    padding: 0
    Accessible.role: Accessible.CheckBox
    Accessible.checked: checked
    indicator: Rectangle {
        implicitWidth: 38
        implicitHeight: 22
        radius: 11
        color: sw.checked ? screen.appGreen : Look.alpha(Theme.secondary, 0.35)
        opacity: sw.enabled ? 1 : 0.5
        Rectangle {
            width: 18; height: 18; radius: 9
            y: 2
            x: sw.checked ? parent.width - width - 2 : 2
            color: "white"
            Behavior on x { enabled: Look.animate; NumberAnimation { duration: 140 } }
        }
    }
}
