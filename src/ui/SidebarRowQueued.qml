import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui

// A sidebar row's mark of a tool waiting in the scan queue: the clock, with its tip on hover.
Item {
    id: queued
    required property PremiumSidebarRow row

    objectName: "queuedAccessory"
    implicitWidth: clock.implicitWidth + 4
    implicitHeight: clock.implicitHeight
    SymbolIcon {
        id: clock
        symbol: "clock.arrow.circlepath"
        size: queued.row.compactList ? 11 : 12
        weight: Font.Bold
        color: queued.row.isSelected ? "white" : Theme.queueColor
    }
    HoverHandler { id: queuedHover }
    Basic.ToolTip.visible: queuedHover.hovered
    Basic.ToolTip.text: qsTr("tool_queue_waiting_tag")
}
