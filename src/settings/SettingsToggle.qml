import QtQuick
import Sorvana.Ui

// The trailing control of the sidebar-tools rows: an orange caption (when given) and the switch.
// A disabled toggle keeps showing its value and ignores clicks. `toggled(on)` reports a click.
Row {
    id: toggle
    property bool isOn: false
    property string caption
    property bool isDisabled: false
    signal toggled(bool on)

    spacing: 8
    Text {
        visible: toggle.caption !== ""
        anchors.verticalCenter: parent.verticalCenter
        text: toggle.caption
        color: Theme.orange
        font.family: Theme.fontFamily
        font.pixelSize: Theme.captionSize
    }
    ToggleSwitch {
        objectName: "settingsToggleSwitch"
        anchors.verticalCenter: parent.verticalCenter
        checked: toggle.isOn
        enabled: !toggle.isDisabled
        onToggled: toggle.toggled(checked)
    }
}
