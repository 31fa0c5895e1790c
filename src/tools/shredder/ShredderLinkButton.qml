import QtQuick
import Sorvana.Ui
import Sorvana.Tools.Shredder

// A borderless text button with an optional symbol.
Item {
    property Item screen: null // the ShredderView (a component in its own file does not see its ids)
    id: link
    property string symbol
    property string label
    property color tint: "#1fa640"
    signal activated()
    implicitWidth: linkRow.implicitWidth
    implicitHeight: linkRow.implicitHeight + 4
    opacity: tap.pressed ? 0.6 : 1
    Row {
        id: linkRow
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        SymbolIcon {
            visible: link.symbol !== ""
            anchors.verticalCenter: parent.verticalCenter
            symbol: link.symbol
            size: Theme.bodySize
            color: link.tint
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: link.label
            font.family: Theme.fontFamily
            font.pixelSize: Theme.bodySize
            color: link.tint
        }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
    PressArea { id: tap; anchors.fill: parent; onClicked: link.activated() }
    Accessible.role: Accessible.Button
    Accessible.name: label
}
