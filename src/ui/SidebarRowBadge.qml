import QtQuick
import Sorvana.Ui

// A sidebar row's badge: its text (a size, say) or, without one, its count; in a smaller type
// where the row's title leaves it little room.
Rectangle {
    id: badge
    required property PremiumSidebarRow row

    readonly property bool counts: row.accessory === SidebarRules.BadgeCount
    readonly property var colors: counts ? SidebarRules.countBadge(row.isSelected)
                                         : SidebarRules.textBadge(row.badgeString, row.badgeColorOverride, row.isSelected)
    objectName: counts ? "countBadge" : "textBadge"
    implicitWidth: badgeText.implicitWidth + (row.tightBadge ? 8 : 12)
    implicitHeight: badgeText.implicitHeight + 4
    radius: height / 2
    color: colors.fill
    Text {
        id: badgeText
        anchors.centerIn: parent
        text: badge.counts ? String(badge.row.badgeCount) : badge.row.badgeString
        font.family: Theme.fontFamily
        font.pixelSize: badge.row.tightBadge ? 9 : 11
        font.bold: true
        color: badge.colors.text
    }
}
