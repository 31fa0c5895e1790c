import QtQuick
import Sorvana.Ui

// One AI model: its check mark, name over path, provider tag and size. The row is a delegate of
// the AIManager's list; every change goes through the manager.
Item {
    id: row
    objectName: "aiModelRow"
    required property string modelId
    required property string name
    required property string path
    required property var size
    required property string provider
    required property bool isSelected
    property QtObject manager: null
    property color appGreen: Theme.appGreen
    property bool isHovered: hover.containsMouse

    implicitHeight: 60
    height: implicitHeight

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Look.alpha(Theme.secondary, row.isHovered ? 0.08 : 0.03)
        border.width: row.isHovered ? 1 : 0
        border.color: Look.alpha(Theme.secondary, 0.2)
    }
    MouseArea { id: hover; anchors.fill: parent; hoverEnabled: true; acceptedButtons: Qt.NoButton }

    SymbolIcon {
        id: check
        objectName: "modelCheck"
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        size: 20
        symbol: row.isSelected ? "checkmark.circle.fill" : "circle"
        color: row.isSelected ? row.appGreen : Look.alpha(Theme.secondary, 0.5)
        PressArea {
            anchors.fill: parent
            anchors.margins: -6
            onClicked: if (row.manager) row.manager.toggleSelection(row.modelId)
        }
    }
    Column {
        anchors.left: check.right
        anchors.leftMargin: 14
        anchors.right: tag.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3
        Text {
            width: parent.width
            text: row.name
            elide: Text.ElideRight
            color: Theme.primary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.bodySize
            font.weight: Font.DemiBold
        }
        Text {
            width: parent.width
            text: row.path
            elide: Text.ElideMiddle
            maximumLineCount: 1
            color: Theme.secondary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.captionSize
        }
    }
    Rectangle {
        id: tag
        anchors.right: sizeLabel.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: tagText.implicitWidth + 14
        height: tagText.implicitHeight + 6
        radius: height / 2
        color: Look.alpha(Theme.secondary, 0.1)
        Text {
            id: tagText
            anchors.centerIn: parent
            text: row.provider
            color: Theme.secondary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.captionSize
        }
    }
    Text {
        id: sizeLabel
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 80
        horizontalAlignment: Text.AlignRight
        text: row.manager ? row.manager.sizeText(row.size) : ""
        color: Theme.primary
        font.family: "monospace"
        font.pixelSize: Theme.subheadlineSize
        font.weight: Font.Medium
    }
}
