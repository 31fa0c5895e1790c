import QtQuick
import QtQuick.Layouts
import Sorvana.Ui

// A sheet's centred, wrapping text.
Text {
    Layout.fillWidth: true
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.WordWrap
    font.family: Theme.fontFamily
}
