import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui

// A compact row button that shows an item in the file manager.
Basic.AbstractButton {
    id: root

    property var clickAction: null
    property bool isHovered: hovered

    hoverEnabled: true
    padding: 0
    onClicked: if (clickAction) clickAction()
    Basic.ToolTip.visible: hovered
    Basic.ToolTip.text: qsTr("show_in_finder")
    scale: isHovered ? 1.08 : 1.0
    Behavior on scale { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }

    background: null
    contentItem: SymbolIcon {
        symbol: "magnifyingglass.circle"
        size: 24
        color: !root.isHovered ? Theme.secondary : AppSettings.appAccentColor.value === "AppGreen" ? Theme.appGreen : Theme.accent
    }
}
