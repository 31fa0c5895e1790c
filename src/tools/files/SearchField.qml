import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui

// The filter bar's search: a magnifier and a plain one-line field that reports every keystroke.
Rectangle {
    id: field
    property alias text: input.text
    signal edited(string text)
    height: 36
    radius: 10
    color: Qt.rgba(1, 1, 1, 0.06)
    SymbolIcon { id: glass; x: 10; anchors.verticalCenter: parent.verticalCenter; symbol: "magnifyingglass"; size: 13; color: Theme.secondary }
    Basic.TextField {
        id: input
        anchors.left: glass.right; anchors.leftMargin: 4; anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        placeholderText: qsTr("search_placeholder")
        placeholderTextColor: Theme.secondary
        color: Theme.primary
        background: null
        onTextEdited: field.edited(text)
    }
}
