import QtQuick
import Sorvana.Ui

// One cloud file of the results: selection mark, kind symbol, name over the opened date and
// upload badge over the path, and the size. A delegate of the manager's rows.
Item {
    id: row
    objectName: "cloudFileRow"
    required property string itemId
    required property string name
    required property string path
    required property string sizeText
    required property string openedText
    required property bool isUploaded
    required property bool isSelected
    required property string kind
    property QtObject manager: null
    property color accent: Theme.appGreen
    property color kindColor: accent
    property string hoveredItemId: ""
    readonly property bool highlighted: hoveredItemId === itemId && Look.transitions
    signal hoverChanged(string id, bool inside)

    // The symbol of each file kind.
    function symbolOf(k) {
        const symbols = {"document": "doc.text.fill", "media": "photo.on.rectangle.angled"}
        return symbols[k] || "doc.fill"
    }

    implicitHeight: 64
    height: implicitHeight

    Rectangle {
        anchors.fill: parent
        visible: Look.premium
        radius: 12
        color: Theme.premiumGreenBase
        border.width: 1
        border.color: row.highlighted ? Qt.rgba(0.15, 0.75, 0.3, 0.5) : Look.alpha(Theme.secondary, 0.12)
        Behavior on border.color { enabled: Look.animate; ColorAnimation { duration: 120; easing.type: Easing.InOutQuad } }
    }
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
        onContainsMouseChanged: row.hoverChanged(row.itemId, containsMouse)
    }
    Row {
        id: lead
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        SymbolIcon {
            objectName: "fileCheck"
            anchors.verticalCenter: parent.verticalCenter
            symbol: row.isSelected ? "checkmark.circle.fill" : "circle"
            size: 18
            color: row.isSelected ? row.accent : Theme.secondary
            PressArea {
                anchors.fill: parent
                anchors.margins: -6
                onClicked: if (row.manager) row.manager.toggleSelection(row.itemId)
            }
        }
        Item {
            width: 32; height: 32
            anchors.verticalCenter: parent.verticalCenter
            SymbolIcon {
                anchors.centerIn: parent
                symbol: row.symbolOf(row.kind)
                size: 24
                color: row.accent
            }
        }
    }
    Column {
        anchors.left: lead.right
        anchors.leftMargin: 10
        anchors.right: sizeLabel.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Text {
            width: parent.width
            text: row.name
            elide: Text.ElideMiddle
            maximumLineCount: 1
            color: Theme.primary
            font.family: Theme.roundedFontFamily
            font.pixelSize: Theme.headlineSize
            font.weight: Font.DemiBold
        }
        Row {
            spacing: 8
            Text {
                visible: row.openedText.length > 0
                anchors.verticalCenter: parent.verticalCenter
                text: row.openedText
                color: Theme.secondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.captionSize - 1
            }
            Rectangle {
                objectName: "uploadBadge"
                anchors.verticalCenter: parent.verticalCenter
                readonly property color tint: row.isUploaded ? row.accent : Theme.orange
                width: badge.implicitWidth + 8
                height: badge.implicitHeight + 2
                radius: 4
                color: Look.alpha(tint, 0.2)
                Text {
                    id: badge
                    anchors.centerIn: parent
                    text: row.isUploaded ? qsTr("cloud_optimizer_on_mac") : qsTr("cloud_optimizer_pending")
                    color: parent.tint
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.captionSize - 1
                }
            }
        }
        Text {
            width: parent.width
            text: row.path
            elide: Text.ElideLeft
            maximumLineCount: 1
            color: Theme.secondary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.captionSize
        }
    }
    Text {
        id: sizeLabel
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        text: row.sizeText
        color: Theme.secondary
        font.family: Theme.fontFamily
        font.pixelSize: Theme.subheadlineSize
        font.weight: Font.Bold
    }
}
