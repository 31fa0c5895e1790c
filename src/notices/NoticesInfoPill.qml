import QtQuick
import Sorvana.Ui
import Sorvana.Notices

// The pill that shows how many notices are unread; nothing (and no space) below one. The home
// dashboard places it and gives it the manager's unreadCount and what a click does (`clickAction`).
InfoPill {
    id: pill
    objectName: "noticesInfoPill"
    property int unreadCount: 0

    visible: NoticeRules.showsNoticesPill(unreadCount)
    symbol: "info"
    symbolSize: 12.7
    tooltip: qsTr("notices_info_pill_tooltip")

    Rectangle {
        objectName: "pillCount"
        width: countText.implicitWidth + 12
        height: countText.implicitHeight + 2
        radius: height / 2
        color: pill.orangeAccent
        Text {
            id: countText
            anchors.centerIn: parent
            text: NoticeRules.pillCountText(pill.unreadCount)
            color: "white"
            font.family: Theme.roundedFontFamily
            font.pixelSize: 12
            font.bold: true
        }
    }
}
