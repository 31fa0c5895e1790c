import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui

// A storage card's button, with its help as a tool tip.
ModernButton {
    property string help
    font.pixelSize: 13
    Basic.ToolTip.visible: hovered && help !== ""
    Basic.ToolTip.delay: 800
    Basic.ToolTip.text: help
}
