import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui

// The plain-look form of the intro card's redo question (and the tools' other plain
// confirmations): a modal dialog with the title, the message, the confirming button and "Cancel".
Basic.Dialog {
    id: dialog
    focus: true // takes Escape while it shows

    property bool isPresented: false
    property string message
    property string confirmActionTitle
    // A confirmation of what cannot be undone (files deleted for good): its button is never the
    // default. Cancel has the focus as it opens, and Return does not press the confirming button
    // even once Tab has reached it (a click or Space does).
    property bool destructive: false

    signal confirmRequested()
    signal cancelRequested()

    modal: true
    width: 420
    anchors.centerIn: parent
    visible: isPresented
    closePolicy: Basic.Popup.CloseOnEscape
    // Escape closes it as a cancel.
    onClosed: if (isPresented) cancelRequested()
    // Otherwise the confirming button is the default: it has the focus as the dialog opens, so
    // Return presses it; Tab reaches Cancel.
    onOpened: (destructive ? cancelButton : confirmButton).forceActiveFocus(Qt.TabFocusReason)
    font.family: Theme.fontFamily
    font.pixelSize: Theme.bodySize
    palette.window: Theme.windowBackground
    palette.windowText: Theme.primary
    palette.text: Theme.primary
    palette.button: Theme.controlBackground
    palette.buttonText: Theme.primary
    palette.base: Theme.windowBackground
    palette.dark: Theme.secondary
    palette.mid: Look.alpha(Theme.secondary, 0.3)
    palette.light: Theme.windowBackground

    contentItem: Text {
        id: messageText
        text: dialog.message
        wrapMode: Text.WordWrap
        color: Theme.secondary
        font.family: Theme.fontFamily
        font.pixelSize: Theme.bodySize
    }
    footer: Item {
        implicitHeight: buttons.implicitHeight + 24
        Row {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Basic.Button {
                id: cancelButton
                objectName: "cancelButton"
                text: qsTr("cancel")
                palette: dialog.palette
                onClicked: dialog.cancelRequested()
            }
            Basic.Button {
                id: confirmButton
                objectName: "confirmButton"
                text: dialog.confirmActionTitle
                highlighted: !dialog.destructive
                KeyboardFocus.pressedByReturn: !dialog.destructive
                palette: dialog.palette
                onClicked: dialog.confirmRequested()
            }
        }
    }
}
