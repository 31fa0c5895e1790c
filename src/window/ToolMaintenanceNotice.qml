import QtQuick
import Sorvana.Ui

// Shown in place of a tool that the maker's service has switched off: a warning triangle over
// the tool's own symbol, its title as given and one explanation. The page comes in from the
// bottom edge, growing from 0.96 as it fades in, whatever the transitions setting; its content
// then fades in, grows from 0.96 and rises by 10 points, and without transitions shows at once.
Rectangle {
    id: notice
    property bool premium: true
    property string title
    property string icon
    property color warningColor: Qt.rgba(0.98, 0.48, 0.08, 1)
    property bool isVisible: false
    // Decided as the notice comes on screen: whether its content fades in or is simply there.
    property bool fadesIn: false

    color: premium ? Qt.rgba(20 / 255, 30 / 255, 25 / 255, 1) : Theme.windowBackground

    opacity: 0
    scale: 0.96
    transform: Translate { id: slide }
    // Started once the pane has given the notice its size, so it rises from the pane's bottom edge.
    ParallelAnimation {
        id: insertion
        NumberAnimation { target: slide; property: "y"; from: notice.height; to: 0; duration: 350; easing.type: Easing.InOutQuad }
        NumberAnimation { target: notice; property: "opacity"; from: 0; to: 1; duration: 350; easing.type: Easing.InOutQuad }
        NumberAnimation { target: notice; property: "scale"; from: 0.96; to: 1; duration: 350; easing.type: Easing.InOutQuad }
    }

    Component.onCompleted: {
        isVisible = false
        // Calls of the notice's own, dropped if it is gone by the next turn.
        Qt.callLater(insert)
        if (AppSettings.enableTransitions.value !== true) {
            isVisible = true
            return
        }
        fadesIn = true
        Qt.callLater(reveal)
    }
    function insert() { insertion.start() }
    function reveal() { notice.isVisible = true }

    Column {
        objectName: "noticeContent"
        anchors.centerIn: parent
        width: Math.min(parent.width - 80, 560)
        spacing: 18
        opacity: notice.isVisible ? 1 : 0
        scale: notice.isVisible ? 1 : 0.96
        transform: Translate { y: notice.isVisible ? 0 : 10; Behavior on y { enabled: notice.fadesIn; NumberAnimation { duration: 350; easing.type: Easing.OutCubic } } }
        Behavior on opacity { enabled: notice.fadesIn; NumberAnimation { duration: 350; easing.type: Easing.OutCubic } }
        Behavior on scale { enabled: notice.fadesIn; NumberAnimation { duration: 350; easing.type: Easing.OutCubic } }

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
