import QtQuick
import Sorvana.Core
import Sorvana.Ui
import Sorvana.Notices

// The notices screen and pills over a stand-in of the manager:
//   sorvana-shot src/devtools/scenes/Notices.qml out.png --prop face=list --set appVisual=system
// Faces: "list" (unread and read cards, one expanded, an accepted suggestion, an undated one),
// "empty", "allread" (no mark-all button), "pills" (both pills, counts 3 and 1250).
Item {
    id: scene
    width: face === "pills" ? 420 : 1000
    height: face === "pills" ? 200 : 760
    property string face: "list"

    readonly property var readIds: face === "allread" ? ["welcome_notice", "n1", "n2", "n3", "n4"] : ["n2", "n4"]

    ListModel { id: rows }
    Component.onCompleted: {
        if (face === "empty" || face === "pills")
            return
        const list = [
            { noticeId: "welcome_notice", title: "", descriptionText: "", hasDescription: true, noticeType: "system", isWelcome: true, timeText: "09:05" },
            { noticeId: "n1", title: "Duplicate finder: faster on large folders", descriptionText: "Grouping now hashes only what matches in size, first and last block.\nLarge photo libraries finish in about half the time.", hasDescription: true, noticeType: "announcement", isWelcome: false, timeText: "Aug 12, 2026, 9:05 PM" },
            { noticeId: "n2", title: "Your suggestion was accepted", descriptionText: "", hasDescription: false, noticeType: "suggestionAccepted", isWelcome: false, timeText: "Aug 10, 2026, 8:30 AM" },
            { noticeId: "n3", title: "Maintenance window on Saturday", descriptionText: "", hasDescription: false, noticeType: "announcement", isWelcome: false, timeText: "Aug 9, 2026, 6:00 PM" },
            { noticeId: "n4", title: "A notice without a date", descriptionText: "", hasDescription: false, noticeType: "announcement", isWelcome: false, timeText: "" },
        ]
        for (const r of list) {
            r.isRead = readIds.indexOf(r.noticeId) >= 0
            rows.append(r)
        }
    }

    QtObject {
        id: fakeManager
        property QtObject noticesModel: rows
        property int count: rows.count
        property int unreadCount: scene.face === "allread" ? 0 : Math.max(0, rows.count - 2)
        property bool isLoading: false
        function logScreenOpened(target) {}
        function fetchRemoteNotices(target) {}
        function markAllAsRead() {}
        function toggleRead(id) {}
        function tapNotice(id) { return false }
        function deleteNotice(id) {}
    }

    Loader {
        anchors.fill: parent
        active: scene.face !== "pills"
        sourceComponent: NoticesView {
            manager: fakeManager
            expandedNoticeIds: ({ "n1": true })
        }
    }

    Rectangle {
        anchors.fill: parent
        visible: scene.face === "pills"
        color: Look.premium ? Theme.premiumGreenBase : Theme.windowBackground
        Column {
            anchors.centerIn: parent
            spacing: 18
            Row {
                spacing: 14
                anchors.horizontalCenter: parent.horizontalCenter
                NoticesInfoPill { unreadCount: 3 }
                UpdateInfoPill {}
            }
            Row {
                spacing: 14
                anchors.horizontalCenter: parent.horizontalCenter
                NoticesInfoPill { unreadCount: 1250 }
                NoticesInfoPill { unreadCount: 0 }
                UpdateInfoPill { isHovered: true }
            }
        }
    }
}
