import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui

// A transparent multi-line plain-text editor. `text` is two-way: every edit is written at once,
// and a new value from outside replaces the editor's text only when it differs, so typing never
// loses the cursor or the selection.
Basic.ScrollView {
    id: root

    property string text

    implicitHeight: edit.implicitHeight
    Basic.ScrollBar.horizontal.policy: Basic.ScrollBar.AlwaysOff
    Basic.ScrollBar.vertical.policy: Basic.ScrollBar.AsNeeded

    onTextChanged: if (edit.text !== root.text) edit.text = root.text

    Basic.TextArea {
        id: edit
        objectName: "descriptionTextArea"
        background: null
        padding: 0
        color: "white"
        selectionColor: Qt.rgba(1, 1, 1, 0.3)
        font.family: Theme.fontFamily
        font.pixelSize: 13
        wrapMode: TextEdit.Wrap
        textFormat: TextEdit.PlainText
        selectByMouse: true
        persistentSelection: true
        text: root.text
        onTextChanged: if (root.text !== text) root.text = text
    }
}
