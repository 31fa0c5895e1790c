import QtQuick
import Sorvana.Ui
import Sorvana.Core

// One power feature of the battery screen: check mark, symbol, savings, name and explanation,
// and the unavailable line when the source cannot switch it. A click asks for the opposite state
// through `toggled`; the screen writes it to the manager.
Item {
    id: card
    property string title
    property string icon
    property string description
    property bool isOn: false
    property bool isAvailable: true
    property string impact
    property color impactColor: Theme.orange
    readonly property color appGreen: Qt.rgba(0.12, 0.65, 0.25, 1)
    readonly property bool premium: Look.premium
    property bool isHovering: hover.hovered
    signal toggled(bool value)

    implicitHeight: Math.max(96, content.implicitHeight) + 28
    opacity: isAvailable ? 1 : 0.45

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: card.premium ? (card.isOn ? Qt.rgba(32 / 255, 54 / 255, 41 / 255, 1) : Qt.rgba(26 / 255, 42 / 255, 33 / 255, 1))
                            : Look.alpha(Theme.controlBackground, card.isHovering ? 0.5 : 1)
        border.width: card.isHovering ? 1.5 : 1
        border.color: card.isHovering ? Look.alpha(card.appGreen, 0.9) : card.isOn ? Look.alpha(card.appGreen, 0.35) : Look.alpha("gray", 0.2)
        // The hover look eases in and out over 0.12 s.
        Behavior on color { enabled: Look.animate; ColorAnimation { duration: 120; easing.type: Easing.InOutQuad } }
        Behavior on border.color { enabled: Look.animate; ColorAnimation { duration: 120; easing.type: Easing.InOutQuad } }
        Behavior on border.width { enabled: Look.animate; NumberAnimation { duration: 120; easing.type: Easing.InOutQuad } }
    }
    HoverHandler { id: hover; enabled: card.isAvailable }
    PressArea { anchors.fill: parent; enabled: card.isAvailable; Accessible.name: card.title; onClicked: card.toggled(!card.isOn) }

    Column {
        id: content
        x: 14
        y: 14
        width: parent.width - 28
        spacing: 10
        Item {
            width: parent.width
            height: 32
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                symbol: card.isOn ? "checkmark.circle.fill" : "circle"
                size: Theme.title3Size
                color: card.isOn ? card.appGreen : "gray"
            }
            Rectangle {
                x: Theme.title3Size + 10
                width: 32
                height: 32
                radius: 16
                color: Look.alpha(card.appGreen, 0.12)
                SymbolIcon { anchors.centerIn: parent; symbol: card.icon; size: 14; color: card.appGreen }
            }
            Rectangle {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: savings.implicitWidth + 16
                height: savings.implicitHeight + 6
                radius: height / 2
                color: Look.alpha(card.impactColor, 0.15)
                Text {
                    id: savings
                    anchors.centerIn: parent
                    text: Strings.format(qsTr("battery_energy_savings_format"), [card.impact])
                    font.family: Theme.fontFamily; font.pixelSize: 11; font.bold: true; color: card.impactColor
                }
            }
        }
        Column {
            width: parent.width
            spacing: 4
            Text { width: parent.width; text: card.title; elide: Text.ElideRight; font.family: Theme.fontFamily; font.pixelSize: 14; font.weight: Font.DemiBold; color: Theme.primary }
            Text {
                width: parent.width
                text: card.description
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.family: Theme.fontFamily; font.pixelSize: 12; color: Theme.secondary
            }
            Text {
                visible: !card.isAvailable
                topPadding: 2
                text: qsTr("battery_feature_unavailable")
                font.family: Theme.fontFamily; font.pixelSize: 11; font.weight: Font.Medium; color: Theme.orange
            }
        }
    }
}
