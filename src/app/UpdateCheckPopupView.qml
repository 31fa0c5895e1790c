import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Sorvana.Ui
import Sorvana.App

// The update-check card: checking, "Update Available" (then it hands over to the updater's own
// window), or up to date with an OK button.
Window {
    id: root

    required property UpdateCheckPopupModel popup
    readonly property color appGreen: Qt.rgba(0.12, 0.65, 0.25, 1)

    width: 360
    height: card.implicitHeight
    color: "transparent"
    title: qsTr("updates_ready_title")

    onVisibleChanged: if (visible) popup.appeared()

    Rectangle {
        id: card
        width: 360
        implicitHeight: content.implicitHeight
        radius: 12
        color: Qt.rgba(0.08, 0.12, 0.10, 0.98)
        border.color: Qt.rgba(1, 1, 1, 0.1)
        border.width: 1
        opacity: root.popup.isVisible ? 1 : 0
        scale: root.popup.isVisible ? 1.0 : 0.94
        Behavior on opacity { enabled: Look.animate; NumberAnimation { duration: root.popup.isVisible ? 350 : 180; easing.type: Easing.OutCubic } }
        Behavior on scale { enabled: Look.animate; NumberAnimation { duration: root.popup.isVisible ? 350 : 180; easing.type: Easing.OutBack } }

        Item {
            id: content
            width: parent.width
            implicitHeight: root.popup.content === UpdateCheckPopupModel.UpToDate ? upToDate.implicitHeight : 62

            RowLayout {
                anchors.centerIn: parent
                visible: root.popup.content === UpdateCheckPopupModel.Checking
                spacing: 16
                BusyIndicator {
                    running: parent.visible
                    implicitWidth: 20
                    implicitHeight: 20
                    scale: 0.9
                }
                Text {
                    text: qsTr("updates_checking")
                    font.family: Theme.roundedFontFamily
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: "white"
                }
            }

            Text {
                anchors.centerIn: parent
                visible: root.popup.content === UpdateCheckPopupModel.UpdateFound
                text: qsTr("manager_ide_update_available")
                font.family: Theme.roundedFontFamily
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: "white"
            }

            ColumnLayout {
                id: upToDate
                width: parent.width
                visible: root.popup.content === UpdateCheckPopupModel.UpToDate
                spacing: 0
                RowLayout {
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    Layout.topMargin: 16
                    Layout.bottomMargin: 16
                    spacing: 16
                    SymbolIcon {
                        symbol: "checkmark.seal.fill"
                        size: 28
                        color: root.appGreen
                        Layout.preferredWidth: 32
                        Layout.preferredHeight: 32
                    }
                    ColumnLayout {
                        spacing: 4
                        Text {
                            text: qsTr("updates_ready_title")
                            font.family: Theme.roundedFontFamily
                            font.pixelSize: 14
                            font.bold: true
                            color: "white"
                        }
                        Text {
                            text: qsTr("updates_none_available")
                            font.family: Theme.roundedFontFamily
                            font.pixelSize: 13
                            font.weight: Font.Medium
                            color: Qt.rgba(1, 1, 1, 0.7)
                        }
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 1
                    color: Qt.rgba(1, 1, 1, 0.1)
                }
                RowLayout {
                    Layout.margins: 12
                    Item { Layout.fillWidth: true }
                    Rectangle {
                        id: okButton
                        property bool hovered: okArea.containsMouse
                        implicitWidth: okLabel.implicitWidth + 36
                        implicitHeight: okLabel.implicitHeight + 12
                        radius: 6
                        color: hovered ? root.appGreen : Qt.rgba(1, 1, 1, 0.12)
                        border.color: Qt.rgba(1, 1, 1, hovered ? 0.35 : 0.08)
                        border.width: 1
                        scale: hovered ? 1.03 : 1.0
                        Behavior on scale { enabled: Look.animate; NumberAnimation { duration: 150 } }
                        Text {
                            id: okLabel
                            anchors.centerIn: parent
                            text: qsTr("ok")
                            font.family: Theme.roundedFontFamily
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                            color: "white"
                        }
                        MouseArea {
                            id: okArea
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.popup.ok()
                        }
                    }
                }
            }
        }
    }
}
