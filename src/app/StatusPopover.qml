import QtQuick
import Sorvana.Ui

// The status item's popover: a frameless window under the tray icon that hosts the monitor's
// popover content, as tall as that content. It tells the content when it is shown and hidden
// (sampling follows), and forwards its request to open the main window. It has the keyboard as it
// shows: Tab walks its controls with the focus ring around the one focused, and Escape closes it.
Window {
    id: root

    property QtObject shell: null
    property url contentUrl: ""

    width: 360
    height: monitor.item && monitor.item.implicitHeight > 0 ? monitor.item.implicitHeight : 210
    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    color: Qt.rgba(20 / 255, 30 / 255, 25 / 255, 1)
    title: qsTr("system_monitor_title")

    onVisibleChanged: {
        if (!monitor.item)
            return
        if (visible && monitor.item.popoverShown)
            monitor.item.popoverShown()
        else if (!visible && monitor.item.popoverClosed)
            monitor.item.popoverClosed()
    }

    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.color: Look.alpha(Theme.appGreen, 0.32)
        border.width: 1
        z: 10
    }

    KeyboardFocus {
        id: keyboardFocus
        window: root
    }
    FocusRing {
        keys: keyboardFocus
    }
    Shortcut {
        objectName: "popoverEscape"
        sequence: "Escape"
        onActivated: root.visible = false
    }

    Loader {
        id: monitor
        width: parent.width
        active: root.contentUrl.toString() !== ""
        source: root.contentUrl
        onLoaded: if (root.visible && item.popoverShown) item.popoverShown()
        Connections {
            target: monitor.item
            ignoreUnknownSignals: true
            function onOpenApp() { if (root.shell) root.shell.trigger("openApp") }
        }
    }
}
