import QtQuick
import Sorvana.Ui

// Shown in place of a tool that the maker's service has switched off: a warning triangle over
// the tool's own symbol, its title as given and one explanation. It fades in, grows from 0.96
// and rises by 10 points when it comes on screen; without transitions it shows at once.
Rectangle {
    id: notice
    property bool premium: true
    property string title
    property string icon
    property color warningColor: Qt.rgba(0.98, 0.48, 0.08, 1)
    property bool isVisible: false

    color: premium ? Qt.rgba(20 / 255, 30 / 255, 25 / 255, 1) : Theme.windowBackground


    Component.onCompleted: {
        isVisible = false
        if (AppSettings.enableTransitions.value !== true) {
            isVisible = true
            return
        }
        Qt.callLater(() => { notice.isVisible = true })
    }

    Column {
        objectName: "noticeContent"
        anchors.centerIn: parent
        width: Math.min(parent.width - 80, 560)
        spacing: 18
        opacity: notice.isVisible ? 1 : 0
        scale: notice.isVisible ? 1 : 0.96
        transform: Translate { y: notice.isVisible ? 0 : 10; Behavior on y { NumberAnimation { duration: 350; easing.type: Easing.OutCubic } } }
        Behavior on opacity { NumberAnimation { duration: 350; easing.type: Easing.OutCubic } }
        Behavior on scale { NumberAnimation { duration: 350; easing.type: Easing.OutCubic } }

        SymbolIcon {
            objectName: "warningSymbol"
            anchors.horizontalCenter: parent.horizontalCenter
            symbol: "exclamationmark.triangle.fill"
            size: 42
            color: notice.warningColor
        }
        SymbolIcon {
            objectName: "toolSymbol"
            anchors.horizontalCenter: parent.horizontalCenter
            symbol: notice.icon
            size: 34
            color: notice.warningColor
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: notice.title
            font.family: Theme.fontFamily
            font.pixelSize: Theme.titleSize
            font.bold: true
            color: Theme.primary
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTr("zirezuv_maintenance_warning")
            font.family: Theme.fontFamily
            font.pixelSize: Theme.bodySize
            font.weight: Font.Medium
            color: Theme.secondary
        }
    }
}
