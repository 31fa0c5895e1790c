import QtQuick
import Sorvana.Ui

// What a screen shows until its tool is built: its title, its symbol and that it is not here yet.
Rectangle {
    id: screen
    property bool premium: true
    property string titleKey
    property string icon

    color: premium ? Qt.rgba(20 / 255, 30 / 255, 25 / 255, 1) : Theme.windowBackground

    Column {
        anchors.centerIn: parent
        spacing: 14
        SymbolIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            symbol: screen.icon
            size: 44
            color: Qt.rgba(0.12, 0.65, 0.25, 1)
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr(screen.titleKey)
            font.pixelSize: 26
            font.bold: true
            color: Theme.primary
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("coming_soon")
            font.pixelSize: 15
            color: Theme.secondary
        }
    }
}
