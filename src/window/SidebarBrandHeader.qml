import QtQuick
import Sorvana.Ui

// The application's logo and name at the foot of the sidebar; a tap opens About.
Item {
    id: header
    signal tapped()
    readonly property color accent: Qt.rgba(0.12, 0.65, 0.25, 1)

    implicitHeight: content.implicitHeight + 14

    Column {
        id: content
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 6

        // The application ships no icon images yet: the sparkles tile stands for the logo.
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 56
            height: 56
            Rectangle {
                anchors.fill: parent
                radius: 12
                color: Qt.rgba(header.accent.r, header.accent.g, header.accent.b, 0.2)
                SymbolIcon {
                    anchors.centerIn: parent
                    symbol: "sparkles"
                    size: 22
                    color: header.accent
                }
            }
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Sorvana Dazovur"
            font.pixelSize: 14
            font.bold: true
            color: Theme.primary
        }
    }

    TapHandler {
        onTapped: header.tapped()
    }
}
