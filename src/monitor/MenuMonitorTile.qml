import QtQuick
import Sorvana.Ui

// One compact tile of the menu-bar popover (symbol and value), or a full-width row (symbol,
// title and value).
Rectangle {
    id: tile

    property string symbol
    property string title
    property string value
    property color tint: Theme.appGreen
    property color fill: Qt.rgba(26 / 255, 42 / 255, 33 / 255, 1)
    property bool row: false

    implicitHeight: Math.max(symbolIcon.implicitHeight, valueText.implicitHeight) + 18
    height: implicitHeight
    radius: 8
    color: Qt.rgba(fill.r, fill.g, fill.b, 0.96)
    border.width: 1
    border.color: Qt.rgba(1, 1, 1, 0.1)

    SymbolIcon {
        id: symbolIcon
        x: 12
        width: tile.row ? 22 : implicitWidth
        anchors.verticalCenter: parent.verticalCenter
        symbol: tile.symbol
        size: 15
        weight: Font.DemiBold
        color: tile.tint
    }
    Text {
        id: titleText
        visible: tile.row
        anchors.left: symbolIcon.right
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        text: tile.title
        font.family: Theme.fontFamily
        font.pixelSize: Theme.subheadlineSize
        font.weight: Font.DemiBold
        color: "white"
    }
    Text {
        id: valueText
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, tile.width - 24 - symbolIcon.width - (tile.row ? titleText.implicitWidth + 18 : 4))
        horizontalAlignment: Text.AlignRight
        text: tile.value
        font.family: Theme.fontFamily
        font.pixelSize: 12
        font.weight: Font.DemiBold
        color: Qt.rgba(1, 1, 1, 0.82)
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 9
        elide: Text.ElideRight
    }
}
