import QtQuick
import Sorvana.Ui

// What the main window holds while its view is not part of the build.
Item {
    id: root
    implicitWidth: 1300
    implicitHeight: 720

    ZirezuvDetailBackground {
        anchors.fill: parent
    }

    Column {
        anchors.centerIn: parent
        spacing: 18

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            source: "qrc:/Sorvana/App/resources/AppIcon.svg"
            sourceSize: Qt.size(128, 128)
            width: 128
            height: 128
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("title")
            font.family: Theme.fontFamily
            font.pixelSize: 28
            font.bold: true
            color: "white"
        }
    }
}
