import QtQuick
import Sorvana.Ui

// The status item's popover: a 360 × 210 frameless window under the tray icon. It holds the
// monitor's popover content when that is part of the build, and its frame otherwise.
Window {
    id: root

    property QtObject shell: null
    property url contentUrl: ""

    width: 360
    height: 210
    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    color: Qt.rgba(20 / 255, 30 / 255, 25 / 255, 1)
    title: qsTr("system_monitor_title")

    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.color: Look.alpha(Theme.appGreen, 0.32)
        border.width: 1
        z: 10
    }

    Loader {
        id: monitor
        anchors.fill: parent
        active: root.contentUrl.toString() !== ""
        source: root.contentUrl
        Connections {
            target: monitor.item
            ignoreUnknownSignals: true
            function onOpenApp() { if (root.shell) root.shell.trigger("openApp") }
            function onQuitApp() { if (root.shell) root.shell.trigger("quitApp") }
        }
    }

    Item {
        anchors.fill: parent
        visible: !monitor.active

        Column {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 16
            spacing: 6
            Row {
                spacing: 8
                SymbolIcon {
                    symbol: "cpu"
                    size: 15
                    color: Theme.appGreen
                }
                Text {
                    text: qsTr("system_monitor_title")
                    font.family: Theme.fontFamily
                    font.pixelSize: 15
                    font.bold: true
                    color: "white"
                }
            }
            Text {
                text: qsTr("title")
                font.family: Theme.fontFamily
                font.pixelSize: 12
                color: Look.alpha(Qt.rgba(1, 1, 1, 1), 0.6)
            }
        }

        Row {
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottomMargin: 16
            spacing: 12
            ModernButton {
                text: qsTr("menu_open_app")
                color: Theme.appGreen
                onClicked: if (root.shell) root.shell.trigger("openApp")
            }
            ModernButton {
                text: qsTr("quit")
                color: Look.alpha(Theme.secondary, 0.55)
                onClicked: if (root.shell) root.shell.trigger("quitApp")
            }
        }
    }
}
