import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui

// A sidebar row's status glyph in its ringed disc, with the status's help as its tip on hover.
Item {
    id: statusItem
    required property PremiumSidebarRow row

    objectName: "statusAccessory"
    readonly property color tint: row.statusColor !== undefined && row.statusColor !== null ? row.statusColor : Theme.themeColor
    readonly property real frame: row.compactList ? 18 : 20
    readonly property string help: row.statusHelp !== undefined && row.statusHelp !== null ? row.statusHelp : ""
    implicitWidth: frame + 2
    implicitHeight: frame
    // A layer only where the scene graph draws its glow (not the software renderer).
    layer.enabled: GraphicsInfo.shaderType === GraphicsInfo.RhiShader
    layer.effect: PremiumGlow { glowColor: statusItem.tint; active: statusItem.row.premiumLook; glowRadius: 7; glowOpacity: 0.24 }
    Rectangle {
        width: parent.frame
        height: parent.frame
        radius: width / 2
        color: statusItem.row.isSelected ? Qt.rgba(1, 1, 1, 0.95) : Look.alpha(parent.tint, 0.16)
        border.width: 1
        border.color: statusItem.row.isSelected ? Qt.rgba(1, 1, 1, 0.25) : Look.alpha(parent.tint, 0.35)
        SymbolIcon {
            anchors.centerIn: parent
            symbol: statusItem.row.statusIcon
            size: statusItem.row.compactList ? 11 : 12
            weight: Font.Bold
            color: statusItem.tint
        }
    }
    HoverHandler { id: statusHover }
    Basic.ToolTip.visible: statusHover.hovered && statusItem.help.length > 0
    Basic.ToolTip.text: statusItem.help
}
