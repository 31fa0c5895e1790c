import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui

// A compact row button that opens an item's action menu. Put the menu's entries (MenuItems)
// inside it: `CacheItemMenuButton { Basic.MenuItem { text: ...; onTriggered: ... } }`.
Basic.AbstractButton {
    id: root

    default property alias content: menu.contentData
    property bool isHovered: hovered

    hoverEnabled: true
    padding: 5
    onClicked: menu.opened ? menu.close() : menu.popup(root, 0, root.height)
    scale: isHovered ? 1.14 : 1.0
    Behavior on scale { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }

    background: Rectangle {
        radius: 6
        color: root.isHovered ? Qt.rgba(1, 1, 1, 0.12) : "transparent"
        Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.OutQuad } }
    }
    contentItem: SymbolIcon {
        symbol: root.isHovered ? "ellipsis.circle.fill" : "ellipsis.circle"
        size: 14
        weight: Font.Medium
        color: root.isHovered ? Theme.primary : Look.alpha(Theme.secondary, 0.75)
    }
    layer.enabled: isHovered
    layer.effect: Shadow { shadowColor: Qt.rgba(1, 1, 1, 0.25); shadowRadius: 5 }

    Basic.Menu { id: menu }
}
