import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui

// One row of a finder's settings popover: symbol, title, description, and a switch or a picker.
Item {
    id: row
    property string symbol
    property string title
    property string detail
    property Component control: null
    width: parent ? parent.width : 340
    height: Math.max(44, texts.height + 12)
    SymbolIcon { id: sym; symbol: row.symbol; size: 16; color: Theme.appGreen; anchors.verticalCenter: parent.verticalCenter }
    Column {
        id: texts
        anchors.left: sym.right; anchors.leftMargin: 12
        anchors.right: ctl.left; anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Text { width: parent.width; text: row.title; color: Theme.primary; font.pixelSize: 13; font.weight: Font.DemiBold; wrapMode: Text.WordWrap }
        Text { width: parent.width; text: row.detail; color: Theme.secondary; font.pixelSize: 11; wrapMode: Text.WordWrap }
    }
    Loader { id: ctl; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; sourceComponent: row.control }
}
