import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui

// A compact row button that reports an issue with a listed item.
Basic.AbstractButton {
    id: root

    property var clickAction: null
    property bool isHovered: hovered

    hoverEnabled: true
    padding: 5
    onClicked: if (clickAction) clickAction()
    Basic.ToolTip.visible: hovered
    Basic.ToolTip.text: qsTr("community_report_button_help")
    scale: isHovered ? 1.14 : 1.0
    Behavior on scale { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }

    background: Rectangle {
        radius: 6
        color: root.isHovered ? Qt.rgba(Theme.orange.r, Theme.orange.g, Theme.orange.b, 0.14) : "transparent"
        Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.OutQuad } }
    }
    contentItem: SymbolIcon {
        symbol: "exclamationmark.triangle"
        size: 13
        weight: Font.Medium
        color: root.isHovered ? Theme.orange : Look.alpha(Theme.secondary, 0.55)
    }
    layer.enabled: isHovered
    layer.effect: Shadow { shadowColor: Qt.rgba(Theme.orange.r, Theme.orange.g, Theme.orange.b, 0.4); shadowRadius: 5 }
}
