import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui
import Sorvana.Tools.Shredder

// The plain look's alert.
Basic.Dialog {
    property Item screen: null // the ShredderView (a component in its own file does not see its ids)
    id: alert
    objectName: "systemConfirmation"
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    modal: true
    width: 360
    // Opened and closed as the request changes (a popup opens only once its screen has a window).
    readonly property bool wanted: screen !== null && screen.showConfirmAlert && !screen.premium
    onWantedChanged: wanted ? open() : close()
    onClosed: if (screen) screen.showConfirmAlert = false
    title: qsTr("are_you_sure")
    background: Rectangle { radius: 10; color: Theme.controlBackground; border.width: 1; border.color: Look.alpha(Theme.secondary, 0.2) }
    header: Text {
        padding: 16
        bottomPadding: 4
        text: alert.title
        font.family: Theme.fontFamily
        font.pixelSize: Theme.bodySize
        font.bold: true
        color: Theme.primary
    }
    contentItem: Column {
        spacing: 8
        Text {
            width: parent.width
            text: qsTr("shredder_irreversible_message")
            wrapMode: Text.WordWrap
            font.family: Theme.fontFamily
            font.pixelSize: Theme.calloutSize
            color: Theme.secondary
        }
        Text {
            objectName: "hardLinkNote"
            width: parent.width
            visible: text.length > 0
            text: alert.screen && alert.screen.manager ? alert.screen.manager.hardLinkNote : ""
            wrapMode: Text.WordWrap
            font.family: Theme.fontFamily
            font.pixelSize: Theme.captionSize
            color: Theme.orange
        }
    }
    footer: Row {
        padding: 16
        spacing: 8
        layoutDirection: Qt.RightToLeft
        ModernButton {
            text: qsTr("shred_confirm")
            color: Theme.red
            onClicked: {
                alert.close()
                screen.startRun()
            }
        }
        ModernButton {
            text: qsTr("cancel")
            color: Look.alpha(Theme.secondary, 0.5)
            onClicked: alert.close()
        }
    }
}
