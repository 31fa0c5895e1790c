import QtQuick
import Sorvana.Ui

// The container of every settings card: the density ("compactList") sets the spacing between the
// children and the padding, the look ("appVisual") the surface and the soft shadow. While the
// pointer is over the card, and only while animations are on, a border in `hoverBorderColor`
// fades in. Children are stacked leading-aligned; give them `width: parent.width` to fill the card.
//
//   SettingsCardWrapper { SettingsCardHeader { ... } SettingsRow { ... } }
//   SettingsCardWrapper { hoverBorderColor: Theme.red; ... }      // the uninstall card
Item {
    id: card

    property color hoverBorderColor: Qt.rgba(0.15, 0.75, 0.3, 1)
    property string appVisual: Look.appVisual
    property bool compact: AppSettings.compactList.value === true
    readonly property bool premium: appVisual === "premium"
    readonly property real contentSpacing: compact ? 14 : 22
    readonly property real contentPadding: compact ? 20 : 32
    readonly property bool isHovered: hover.hovered
    readonly property bool hoverBorderShown: isHovered && Look.transitions
    default property alias content: column.data

    implicitWidth: 320
    implicitHeight: column.implicitHeight + 2 * contentPadding


    Rectangle {
        id: surface
        anchors.fill: parent
        radius: 12
        color: card.premium ? Look.alpha(Theme.premiumGreenBase, 0.98) : Theme.controlBackground
        border.width: 1
        border.color: Look.alpha(Theme.secondary, 0.1)
        layer.enabled: card.premium
        layer.effect: Shadow { shadowColor: Qt.rgba(0, 0, 0, 0.05); shadowRadius: 8; offsetY: 4 }
    }
    Rectangle {
        objectName: "hoverBorder"
        anchors.fill: parent
        radius: 12
        color: "transparent"
        border.width: 1
        border.color: Look.alpha(card.hoverBorderColor, 0.5)
        opacity: card.hoverBorderShown ? 1 : 0
        Behavior on opacity { enabled: Look.transitions; NumberAnimation { duration: 120; easing.type: Easing.InOutQuad } }
    }

    Column {
        id: column
        x: card.contentPadding
        y: card.contentPadding
        width: card.width - 2 * card.contentPadding
        spacing: card.contentSpacing
    }

    HoverHandler { id: hover }
}
