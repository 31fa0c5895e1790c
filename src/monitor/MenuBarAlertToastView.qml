import QtQuick
import Sorvana.Ui
import Sorvana.Monitor

// The alert toast: a small dark orange panel with the alert's symbol, title and message and a
// close button. It closes itself through its manager after 5 s.
Window {
    id: toast

    // What the program shows in it and tells it; a view made on its own (a screenshot's) is given
    // its texts directly.
    property AlertToastModel model: null
    property string title: model ? model.title : ""
    property string message: model ? model.message : ""
    property string icon: model && model.icon !== "" ? model.icon : "exclamationmark.triangle"
    Connections {
        target: toast.model
        function onAppearRequested() { toast.appear() }
        function onDisappearRequested() { toast.disappear() }
    }

    readonly property color subtleDarkOrange: Qt.rgba(38 / 255, 22 / 255, 12 / 255, 1)
    readonly property color warningOrange: Qt.rgba(1, 145 / 255, 25 / 255, 1)
    readonly property color warningTextOrange: Qt.rgba(1, 220 / 255, 185 / 255, 1)

    width: 290
    height: Math.max(68, content.implicitHeight + 24)
    flags: Qt.ToolTip | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint | Qt.WindowDoesNotAcceptFocus
    color: "transparent"

    // The toast opens and closes with a short fade while transitions are on; closing hides the
    // window once the fade has run, and a toast opened meanwhile stops it.
    function appear() {
        fadeOut.stop()
        if (Look.transitions) {
            face.opacity = 0
            fadeIn.restart()
        } else {
            face.opacity = 1
        }
        show()
    }
    function disappear() {
        fadeIn.stop()
        if (Look.transitions && visible)
            fadeOut.restart()
        else
            hide()
    }
    NumberAnimation { id: fadeIn; target: face; property: "opacity"; to: 1; duration: 200; easing.type: Easing.OutCubic }
    SequentialAnimation {
        id: fadeOut
        NumberAnimation { target: face; property: "opacity"; to: 0; duration: 150; easing.type: Easing.InCubic }
        ScriptAction { script: toast.hide() }
    }

    Item {
        id: face
        anchors.fill: parent

        Rectangle {
            anchors.fill: parent
            radius: 10
            color: toast.subtleDarkOrange
        }
        // The outline with its glow, over the panel.
        Rectangle {
            anchors.fill: parent
            radius: 10
            color: "transparent"
            border.width: 1.3
            border.color: toast.warningOrange
            z: 5
            layer.enabled: true
            layer.effect: PremiumGlow { glowColor: toast.warningOrange; active: true; glowRadius: 8; glowOpacity: 0.65 }
        }

        Row {
            id: content
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 28
            spacing: 12

            Rectangle {
                width: 36
                height: 36
                radius: 18
                anchors.verticalCenter: parent.verticalCenter
                color: Qt.rgba(toast.warningOrange.r, toast.warningOrange.g, toast.warningOrange.b, 0.18)
                SymbolIcon {
                    anchors.centerIn: parent
                    symbol: toast.icon
                    size: 18
                    weight: Font.DemiBold
                    color: toast.warningOrange
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: content.width - 36 - 22 - 2 * 12 - 4
                spacing: 3
                Text {
                    width: parent.width
                    text: toast.title
                    font.family: Theme.fontFamily
                    font.pixelSize: 13
                    font.bold: true
                    color: "white"
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Text {
                    width: parent.width
                    text: toast.message
                    font.family: Theme.fontFamily
                    font.pixelSize: 12
                    font.weight: Font.Medium
                    color: toast.warningTextOrange
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
            Item {
                width: 22 + 4
                height: 22
                anchors.verticalCenter: parent.verticalCenter
                Rectangle {
                    id: closeFace
                    x: 4
                    width: 22
                    height: 22
                    radius: 11
                    color: closeArea.containsMouse ? Qt.rgba(1, 1, 1, 0.15) : "transparent"
                    Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.InOutQuad } }
                    SymbolIcon {
                        anchors.centerIn: parent
                        symbol: "xmark"
                        size: 10
                        weight: Font.Bold
                        color: closeArea.containsMouse ? "white" : Qt.rgba(1, 1, 1, 0.6)
                        Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.InOutQuad } }
                    }
                    PressArea {
                        id: closeArea
                        objectName: "toastClose"
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: if (toast.model) toast.model.close()
                    }
                }
            }
        }
    }
}
