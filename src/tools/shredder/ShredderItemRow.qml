import QtQuick
import QtQuick.Layouts
import Sorvana.Ui
import Sorvana.Tools.Shredder

Item {
    property Item screen: null // the ShredderView (a component in its own file does not see its ids)
    id: row
    required property string itemId
    required property string name
    required property string path
    required property string sizeText
    required property bool isDirectory
    readonly property bool highlighted: screen.hoveredItemId === itemId && screen.transitions
    implicitHeight: rowLayout.implicitHeight + 16

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: screen.premium ? screen.deepSurface : Look.alpha(Theme.primary, 0.04)
        border.width: 1
        border.color: row.highlighted ? Qt.rgba(0.15, 0.75, 0.3, 0.5)
                    : screen.premium ? Look.alpha(Theme.secondary, 0.12) : "transparent"
        Behavior on border.color { enabled: screen.transitions; ColorAnimation { duration: 120; easing.type: Easing.InOutQuad } }
    }
    HoverHandler {
        onHoveredChanged: {
            if (hovered)
                screen.hoveredItemId = row.itemId
            else if (screen.hoveredItemId === row.itemId)
                screen.hoveredItemId = ""
        }
    }
    RowLayout {
        id: rowLayout
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        spacing: 10
        Rectangle {
            Layout.preferredWidth: 44
            Layout.preferredHeight: 44
            radius: 8
            color: screen.premium ? Look.alpha(screen.raisedSurface, 0.85) : Look.alpha(Theme.primary, 0.05)
            border.width: 1
            border.color: Look.alpha(Theme.secondary, 0.12)
            // A folder is the folder symbol; a file, the desktop icon theme's picture of its kind,
            // inset by 4 (the page symbol where the theme has none).
            SymbolIcon {
                anchors.centerIn: parent
                visible: row.isDirectory || !themeIcon.found
                symbol: row.isDirectory ? "folder.fill" : "doc.fill"
                size: 24
                weight: Font.DemiBold
                color: row.isDirectory ? screen.systemBlue : Theme.secondary
            }
            FileIcon {
                id: themeIcon
                objectName: "fileIcon"
                anchors.fill: parent
                anchors.margins: 4
                visible: !row.isDirectory
                path: row.isDirectory ? "" : row.path
            }
        }
        Column {
            Layout.fillWidth: true
            spacing: 2
            Text {
                width: parent.width
                text: row.name
                elide: Text.ElideRight
                font.family: Theme.fontFamily
                font.pixelSize: Theme.headlineSize
                font.weight: Font.DemiBold
                color: Theme.primary
            }
            Text {
                width: parent.width
                text: row.path
                elide: Text.ElideMiddle
                font.family: Theme.fontFamily
                font.pixelSize: Theme.captionSize
                color: Theme.secondary
            }
        }
        Text {
            text: row.sizeText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.subheadlineSize
            font.bold: true
            color: Theme.secondary
        }
        SymbolIcon {
            objectName: "removeButton"
            symbol: "xmark.circle.fill"
            size: 16
            color: Theme.secondary
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            PressArea { anchors.fill: parent; anchors.margins: -4; onClicked: screen.manager.removeItem(row.itemId) }
        }
    }
}
