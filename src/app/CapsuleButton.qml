import QtQuick
import QtQuick.Templates as T
import Sorvana.Ui

// The capsule buttons of the drop windows: white bold label on the button's colour at 0.9,
// outlined in the same colour at 0.8.
T.AbstractButton {
    id: control
    property color fill: Theme.appGreen

    implicitHeight: label.implicitHeight + 22
    implicitWidth: label.implicitWidth + 24
    hoverEnabled: true
    opacity: enabled ? (pressed ? 0.8 : 1.0) : 0.5

    contentItem: Text {
        id: label
        text: control.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        font.family: Theme.roundedFontFamily
        font.pixelSize: 14
        font.bold: true
        color: "white"
    }
    background: Rectangle {
        radius: height / 2
        color: Look.alpha(control.fill, 0.9)
        border.color: Look.alpha(control.fill, 0.8)
        border.width: 1
    }
}
