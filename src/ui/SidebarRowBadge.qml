import QtQuick
import Sorvana.Ui

// A sidebar row's badge: its text (a size, say) or, without one, its count.
Rectangle {
    id: badge
    required property PremiumSidebarRow row

    readonly property bool counts: row.accessory === SidebarRules.BadgeCount
    readonly property var colors: counts ? SidebarRules.countBadge(row.isSelected)
                                         : SidebarRules.textBadge(row.badgeString, row.badgeColorOverride, row.isSelected)
    objectName: counts ? "countBadge" : "textBadge"
    implicitWidth: badgeText.implicitWidth + 12
    implicitHeight: badgeText.implicitHeight + 4
    radius: height / 2
    color: colors.fill
    Text {
        id: badgeText
        anchors.centerIn: parent
        text: badge.counts ? String(badge.row.badgeCount) : badge.row.badgeString
        font.family: Theme.fontFamily
        font.pixelSize: 11
        font.bold: true
        color: badge.colors.text
    }
}
