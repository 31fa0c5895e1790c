import QtQuick
import Sorvana.Ui

// The drop target in a window of its own: tray icons on Linux take no drops. Files, folders,
// applications and mounted volumes dropped here take the status item's drop road. Escape closes it
// (the status item's menu opens it again).
Window {
    id: root

    property QtObject actions: null
    property bool isDraggingOver: false

    title: qsTr("title")
    width: 220
    height: 220
    minimumWidth: 160
    minimumHeight: 160

    function act(name, argument) {
        if (root.actions)
            root.actions.trigger(name, argument)
    }
    // A small tool window of the program (utility type), kept off the panel's task list.
    flags: Qt.Tool | Qt.WindowStaysOnTopHint
    color: Qt.rgba(20 / 255, 30 / 255, 25 / 255, 1)

    function setOver(over) {
        if (root.isDraggingOver === over)
            return
        root.isDraggingOver = over
        root.act("dragState", over)
    }

    // Only file URLs count: text, and links to web pages, are refused.
    function fileUrls(event) {
        const urls = []
        if (!event.hasUrls)
            return urls
        for (let i = 0; i < event.urls.length; ++i)
            if (event.urls[i].toString().startsWith("file:"))
                urls.push(event.urls[i])
        return urls
    }

    Shortcut {
        objectName: "dropTargetEscape"
        sequence: "Escape"
        onActivated: root.visible = false
    }

    DropArea {
        id: area
        anchors.fill: parent
        onEntered: (drag) => {
            if (root.fileUrls(drag).length === 0) {
                drag.accepted = false
                return
            }
            root.setOver(true)
        }
        onExited: root.setOver(false)
        onDropped: (drop) => {
            root.setOver(false)
            const urls = root.fileUrls(drop)
            if (urls.length === 0)
                return
            drop.accept(Qt.CopyAction)
            root.act("drop", urls)
        }
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: 10
        radius: 4
        color: root.isDraggingOver ? Look.alpha(Theme.accent, 0.3) : "transparent"
        border.color: Look.alpha(Theme.appGreen, root.isDraggingOver ? 0.9 : 0.35)
        border.width: 2

        // The picture and, under it, what the window is for: the same invitation as the status
        // item's menu entry that opens it.
        Column {
            anchors.centerIn: parent
            width: parent.width - 24
            spacing: 12
            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 72
                height: 72
                Image {
                    anchors.fill: parent
                    visible: !root.isDraggingOver
                    source: "qrc:/Sorvana/App/resources/AppIcon.svg"
                    sourceSize: Qt.size(72, 72)
                }
                SymbolIcon {
                    anchors.centerIn: parent
                    visible: root.isDraggingOver
                    symbol: "trash.circle.fill"
                    size: 64
                    color: Theme.appGreen
                }
            }
            Text {
                objectName: "dropTargetInvitation"
                width: parent.width
                text: qsTr("shredder_drop_title")
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                color: "white"
                font.family: Theme.fontFamily
                font.pixelSize: 14
                font.weight: Font.DemiBold
            }
        }
    }
}
