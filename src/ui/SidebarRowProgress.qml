import QtQuick
import Sorvana.Ui

// A sidebar row's scan progress: the pie of a known progress, else the spinner.
Item {
    id: accessory
    required property PremiumSidebarRow row

    objectName: "progressAccessory"
    readonly property color tint: row.isSelected ? "white" : Theme.themeColor
    readonly property real glyphSize: row.compactList ? 15 : 17
    readonly property bool known: row.loadingProgress !== undefined && row.loadingProgress !== null
        && isFinite(row.loadingProgress)
    implicitWidth: glyphSize + 4
    implicitHeight: glyphSize
    SidebarPieProgress {
        visible: parent.known
        progress: accessory.known ? accessory.row.loadingProgress : 0
        size: parent.glyphSize
        tint: parent.tint
        background: Look.alpha(parent.tint, 0.22)
        Behavior on progress { enabled: Look.animate; NumberAnimation { duration: 220; easing.type: Easing.InOutQuad } }
    }
    SidebarIndeterminateProgress {
        visible: !parent.known
        size: parent.glyphSize
        tint: parent.tint
        background: Look.alpha(parent.tint, 0.22)
    }
}
