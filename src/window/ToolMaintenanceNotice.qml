import QtQuick
import Sorvana.Ui

// Shown in place of a tool that the maker's service has switched off.
Rectangle {
    id: notice
    property bool premium: true
    property string title
    property string icon
    readonly property color warning: Qt.rgba(0.98, 0.48, 0.08, 1)

    color: premium ? Qt.rgba(20 / 255, 30 / 255, 25 / 255, 1) : Theme.windowBackground

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 80, 520)
        spacing: 14
        SymbolIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            symbol: notice.icon
            size: 44
            color: notice.warning
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: notice.title
            font.pixelSize: 24
            font.bold: true
            color: Theme.primary
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTr("zirezuv_maintenance_warning")
            font.pixelSize: 14
            color: Theme.secondary
        }
    }
}
