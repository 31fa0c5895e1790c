import QtQuick
import QtQuick.Layouts
import Sorvana.Ui

// The item-in-use window: the running applications that keep a dropped item open, each with a
// button that asks it to quit (a standard termination request, never a forced one).
Window {
    id: root

    property QtObject actions: null
    property var blockers: []

    readonly property color tint: Qt.rgba(0.12, 0.55, 0.68, 1)
    readonly property color cardBackground: Qt.rgba(0.05, 0.11, 0.14, 0.98)

    width: frame.implicitWidth
    height: frame.implicitHeight

    function act(name, argument) {
        if (root.actions)
            root.actions.trigger(name, argument)
    }
    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    color: frame.windowColor
    title: qsTr("manager_unlock_title")

    FloatingCardFrame {
        id: frame
        anchors.fill: parent
        cardColor: root.cardBackground
        cardWidth: 520
        // 390 high; taller where more applications are listed than that holds, so the note and
        // Cancel stay on the card.
        cardHeight: Math.max(390, unlockColumn.implicitHeight + 60)

        Rectangle {
            anchors.fill: parent
            radius: 22
            color: root.cardBackground
            border.color: Look.alpha(Theme.orange, 0.45)
            border.width: 1

            ColumnLayout {
                id: unlockColumn
                anchors.fill: parent
                anchors.margins: 30
                spacing: 18

                SymbolIcon {
                    Layout.alignment: Qt.AlignHCenter
                    symbol: "lock.trianglebadge.exclamationmark"
                    size: 42
                    weight: Font.DemiBold
                    color: Theme.orange
                    layer.enabled: true
                    layer.effect: PremiumGlow { glowColor: Theme.orange; active: true; glowRadius: 12; glowOpacity: 0.35 }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 7
                    Text {
                        Layout.fillWidth: true
                        text: qsTr("manager_unlock_title")
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        font.family: Theme.roundedFontFamily
                        font.pixelSize: 23
                        font.bold: true
                        color: "white"
                    }
                    Text {
                        Layout.fillWidth: true
                        text: qsTr("manager_unlock_message")
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        font.family: Theme.fontFamily
                        font.pixelSize: 15
                        font.weight: Font.Medium
                        color: Theme.secondary
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        model: root.blockers
                        delegate: Rectangle {
                            required property var modelData
                            Layout.fillWidth: true
                            implicitHeight: row.implicitHeight + 20
                            radius: 12
                            color: Qt.rgba(1, 1, 1, 0.07)
                            RowLayout {
                                id: row
                                anchors.fill: parent
                                anchors.margins: 10
                                spacing: 10
                                // The application's own icon, else the desktop's generic one.
                                Image {
                                    objectName: "blockerIcon"
                                    Layout.preferredWidth: 25
                                    Layout.preferredHeight: 25
                                    sourceSize: Qt.size(50, 50)
                                    source: "image://desktopicon/" + (modelData.iconName ? modelData.iconName + "," : "")
                                        + "application-x-executable?symbol=app&color=" + encodeURIComponent(String(Theme.secondary))
                                }
                                ColumnLayout {
                                    spacing: 2
                                    Text {
                                        text: modelData.name
                                        font.family: Theme.fontFamily
                                        font.pixelSize: 14
                                        font.weight: Font.DemiBold
                                        color: "white"
                                    }
                                    Text {
                                        text: modelData.pidText
                                        font.family: "monospace"
                                        font.pixelSize: 11
                                        color: Theme.secondary
                                    }
                                }
                                Item { Layout.fillWidth: true }
                                CapsuleButton {
                                    text: qsTr("manager_unlock_close_app")
                                    fill: root.tint
                                    onClicked: root.act("closeApp", modelData.pid)
                                }
                            }
                        }
                    }
                }

                Text {
                    Layout.fillWidth: true
                    text: qsTr("manager_unlock_safe_note")
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.family: Theme.fontFamily
                    font.pixelSize: 12
                    font.weight: Font.Medium
                    color: Theme.secondary
                }

                Item { Layout.fillHeight: true }

                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("manager_drop_cancel")
                    font.family: Theme.fontFamily
                    font.pixelSize: 14
                    color: Theme.secondary
                    PressArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.act("cancel")
                    }
                }
            }
        }
    }
}
