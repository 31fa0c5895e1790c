import QtQuick
import Sorvana.Ui

// One tool of the custom-scan panel: its choice mark, symbol, title, description and how long
// its scan takes. A click flips the stored choice; a tool the maker's service switched off is
// greyed out and ignores clicks, keeping its choice.
Rectangle {
    id: row
    property var model: ({})
    property color accent: Theme.appGreen
    signal toggled()

    readonly property bool selected: model.isSelected === true
    readonly property bool unavailable: model.isUnavailable === true
    readonly property bool hoverShown: area.containsMouse && Look.transitions && !unavailable

    implicitHeight: content.implicitHeight + 28
    radius: 12
    color: selected ? Look.alpha(accent, 0.08) : Look.alpha(Theme.secondary, 0.05)
    border.width: 1
    border.color: hoverShown ? Look.alpha(accent, 0.5) : selected ? Look.alpha(accent, 0.3) : Look.alpha(Theme.secondary, 0.1)
    opacity: unavailable ? 0.45 : 1
    scale: hoverShown ? 1.008 : 1
    Behavior on color { enabled: Look.animate; ColorAnimation { duration: 200; easing.type: Easing.InOutQuad } }
    Behavior on border.color { enabled: Look.animate; ColorAnimation { duration: 120; easing.type: Easing.InOutQuad } }
    Behavior on scale { enabled: Look.animate; NumberAnimation { duration: 120; easing.type: Easing.InOutQuad } }
    // A soft shadow under the row in the glass look, deeper under the pointer (in either look).
    readonly property real shadowOpacity: hoverShown ? (Look.premium ? 0.12 : 0.08) : (Look.premium ? 0.05 : 0)
    layer.enabled: shadowOpacity > 0
    layer.effect: Shadow { shadowColor: Qt.rgba(0, 0, 0, row.shadowOpacity); shadowRadius: row.hoverShown ? 8 : 4; offsetY: row.hoverShown ? 4 : 2 }

    Row {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        spacing: 16

        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            symbol: row.selected ? "checkmark.circle.fill" : "circle"
            size: Theme.title2Size
            color: row.selected ? row.accent : Look.alpha(Theme.secondary, 0.4)
        }
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: 36
            symbol: row.model.icon || ""
            size: 30
            weight: Font.DemiBold
            color: row.accent
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: content.width - 36 - 36 - tag.width - 4 * 16
            spacing: 2
            Text {
                width: parent.width
                text: row.model.title || ""
                color: Theme.primary
                font.family: Theme.fontFamily
                font.pixelSize: 18
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
            }
            Text {
                width: parent.width
                text: row.model.description || ""
                color: Theme.secondary
                font.family: Theme.fontFamily
                font.pixelSize: 13
                font.weight: Font.Medium
                // The whole description in every language: the row grows by a line where a
                // language needs one (the German and Hindi ones were cut after two).
                wrapMode: Text.Wrap
            }
        }
        Rectangle {
            id: tag
            anchors.verticalCenter: parent.verticalCenter
            width: tagText.implicitWidth + 16
            height: tagText.implicitHeight + 8
            radius: height / 2
            color: Look.alpha(row.model.durationColor || row.accent, 0.15)
            Text {
                id: tagText
                anchors.centerIn: parent
                text: row.model.durationTag || ""
                color: row.model.durationColor || row.accent
                font.family: Theme.fontFamily
                font.pixelSize: 10
                font.bold: true
            }
        }
    }

    PressArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        enabled: !row.unavailable
        cursorShape: Qt.PointingHandCursor
        onClicked: row.toggled()
    }
}
