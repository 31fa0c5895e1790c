import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui

// The filter bar's search: a magnifier and a plain one-line field that reports every keystroke.
Rectangle {
    id: field
    property alias text: input.text
    signal edited(string text)
    height: 30
    radius: 6
    color: Look.premium ? Qt.rgba(20 / 255, 30 / 255, 25 / 255, 0.88) : Look.alpha(Theme.controlBackground, 0.5)
    border.color: Look.alpha(Theme.secondary, 0.1)
    SymbolIcon { id: glass; x: 8; anchors.verticalCenter: parent.verticalCenter; symbol: "magnifyingglass"; size: 13; color: Theme.secondary }
    Basic.TextField {
        id: input
        objectName: "searchInput"
        anchors.left: glass.right; anchors.leftMargin: 4; anchors.right: parent.right; anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        placeholderText: qsTr("search_placeholder")
        placeholderTextColor: Theme.secondary
        color: Theme.primary
        background: null
        onTextEdited: field.edited(text)
    }
}
