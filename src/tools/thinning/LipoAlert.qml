import QtQuick
import QtQuick.Layouts
import Sorvana.Ui

// A small sheet: a title, a message and the buttons it is given.
LipoSheet {
    id: alert
    property string title
    property string message
    sheetWidth: 360
    padding: 18
    contentItem: ColumnLayout {
        spacing: 10
        LipoSheetText { text: alert.title; color: Theme.primary; font.pixelSize: Theme.bodySize; font.bold: true }
        LipoSheetText { text: alert.message; color: Theme.secondary; font.pixelSize: Theme.calloutSize }
        Loader { Layout.fillWidth: true; sourceComponent: alert.buttons }
    }
    property Component buttons: null
}
