import QtQuick
import Sorvana.Ui

// The drop target in a window of its own: tray icons on Linux take no drops. Files, folders,
// applications and mounted volumes dropped here take the status item's drop road.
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
    flags: Qt.Window | Qt.WindowStaysOnTopHint
    color: Qt.rgba(20 / 255, 30 / 255, 25 / 255, 1)

    function setOver(over) {
        if (root.isDraggingOver === over)
            return
        root.isDraggingOver = over
        root.act("dragState", over)
    }

    DropArea {
        id: area
        anchors.fill: parent
        onEntered: (drag) => {
            // Only file URLs count; text and links are refused.
            if (!drag.hasUrls) {
                drag.accepted = false
                return
            }
            root.setOver(true)
        }
        onExited: root.setOver(false)
        onDropped: (drop) => {
            root.setOver(false)
            if (!drop.hasUrls)
                return
            const urls = []
            for (let i = 0; i < drop.urls.length; ++i)
                urls.push(drop.urls[i])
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

        Image {
            anchors.centerIn: parent
            visible: !root.isDraggingOver
            source: "qrc:/Sorvana/App/resources/AppIcon.svg"
            sourceSize: Qt.size(96, 96)
            width: 96
            height: 96
        }
        SymbolIcon {
            anchors.centerIn: parent
            visible: root.isDraggingOver
            symbol: "trash.circle.fill"
            size: 72
            color: Theme.appGreen
        }
    }
}
