import QtQuick
import Sorvana.Ui

// The header of a settings card: a symbol in a 26-point column and the title in the headline style.
Row {
    id: header
    property string icon
    property string titleKey
    property color iconColor: Theme.appGreen
    property real iconSize: 21

    spacing: 8
    SymbolIcon {
        width: 26
        anchors.verticalCenter: parent.verticalCenter
        symbol: header.icon
        size: header.iconSize
        weight: Font.DemiBold
        color: header.iconColor
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr(header.titleKey)
        color: Theme.primary
        font.family: Theme.fontFamily
        font.pixelSize: Theme.headlineSize
        font.weight: Font.DemiBold
    }
}
