import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Core
import Sorvana.Ui

// The search field of a tool's header or filter bar: a rounded box with a magnifier before a
// borderless text field. The screen gives the box its size and colours, the text it shows (its
// manager's query) and takes each keystroke from `edited`, which filters the list again.
//   ToolSearchField { width: 260; height: 28; color: …; border.color: …; placeholder: qsTr("…")
//                     text: view.manager.searchQuery; onEdited: (text) => view.manager.searchQuery = text }
Rectangle {
    id: root
    property alias text: input.text
    property alias placeholder: input.placeholderText
    property real glassSize: 13
    // How much narrower than the row the text field is (the magnifier and the gap after it).
    property real inputInset: 20
    signal edited(string text)

    radius: 6
    border.width: 1

    Row {
        x: 8
        width: parent.width - 16
        height: parent.height
        spacing: 4
        SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "magnifyingglass"; size: root.glassSize; color: Theme.secondary }
        Basic.TextField {
            id: input
            objectName: "searchInput"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - root.inputInset
            padding: 0
            background: null
            color: Theme.primary
            font.family: Theme.fontFamily
            font.pixelSize: 13
            placeholderTextColor: Theme.secondary
            onTextEdited: root.edited(text)
        }
    }
}
