import QtQuick
import QtQuick.Layouts
import Sorvana.Ui

// A settings row: a symbol, a title, a detail and a dropdown.
Rectangle {
    id: pickerRow
    property Item screen: null
    property DropdownHost dropdowns: null
    property string symbol
    property string title
    property string detail
    property string pickerId
    property real pickerWidth: 100
    property bool dropUp: false
    property var options: []
    property var labelFor: function (o) { return o }
    property var selection
    signal picked(var option)
    width: parent ? parent.width : 354
    height: pickerLayout.implicitHeight + 24
    color: screen.premium ? screen.surface : Look.alpha(Theme.secondary, 0.08)
    RowLayout {
        id: pickerLayout
        anchors.fill: parent
        anchors.margins: 12
        spacing: 10
        SymbolIcon { symbol: pickerRow.symbol; size: 16; weight: Font.DemiBold; color: screen.appGreen }
        Column {
            Layout.fillWidth: true
            spacing: 3
            Text { text: pickerRow.title; color: Theme.primary; font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.DemiBold }
            Text { visible: pickerRow.detail !== ""; width: parent.width; text: pickerRow.detail; color: Theme.secondary; wrapMode: Text.WordWrap; font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize }
        }
        PremiumPicker {
            objectName: "picker_" + pickerRow.pickerId
            Layout.preferredWidth: pickerRow.pickerWidth
            pickerId: pickerRow.pickerId
            host: dropdowns
            options: pickerRow.options
            labelFor: pickerRow.labelFor
            selection: pickerRow.selection
            dropUp: pickerRow.dropUp
            isOpaque: true
            onPicked: (o) => pickerRow.picked(o)
        }
    }
}
