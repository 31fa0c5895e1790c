import QtQuick
import Sorvana.Ui

// A settings row that opens something: a symbol and a green caption.
Rectangle {
    id: link
    property Item screen: null
    property string symbol
    property string text
    signal activated()
    width: parent ? parent.width : 354
    height: 40
    radius: 10
    color: screen.premium ? screen.surface : Look.alpha(Theme.secondary, 0.1)
    Row {
        anchors.verticalCenter: parent.verticalCenter
        x: 10
        spacing: 8
        SymbolIcon { symbol: link.symbol; size: 13; color: screen.appGreen; anchors.verticalCenter: parent.verticalCenter }
        Text { text: link.text; color: screen.appGreen; font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.DemiBold }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
    PressArea { anchors.fill: parent; onClicked: link.activated() }
}
