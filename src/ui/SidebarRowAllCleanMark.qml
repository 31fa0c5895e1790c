import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui

// A sidebar row's all-clean badge where the title leaves it no room: its check mark, with the
// badge's words in the tooltip.
Item {
    id: mark
    required property PremiumSidebarRow row

    objectName: "allCleanMark"
    readonly property var colors: SidebarRules.textBadge(row.badgeString, row.badgeColorOverride, row.isSelected)
    readonly property real frame: row.compactList ? 18 : 20
    implicitWidth: frame + 2
    implicitHeight: frame
    Rectangle {
        width: parent.frame
        height: parent.frame
        radius: width / 2
        color: mark.colors.fill
        SymbolIcon {
            anchors.centerIn: parent
            symbol: "checkmark"
            size: mark.row.compactList ? 10 : 11
            weight: Font.Bold
            color: mark.colors.text
        }
    }
    HoverHandler { id: markHover }
    Basic.ToolTip.visible: markHover.hovered
    Basic.ToolTip.text: String(mark.row.badgeString)
}
