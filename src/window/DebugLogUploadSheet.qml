import QtQuick
import QtQuick.Controls
import Sorvana.Ui

// The debug log as it would go to the developer, shown before anything goes: the log is whatever
// the program printed (the names of the user's files among it), so it leaves only when the user
// has read it and says Send. "Don't Send" (or Escape) keeps it on this computer.
FocusScope {
    id: sheet
    objectName: "debugLogUploadSheet"

    // The shell's debug manager (offeredLogLines, sendOfferedLog(), keepOfferedLog()).
    required property QtObject debugManager
    readonly property color appGreen: Qt.rgba(0.12, 0.65, 0.25, 1)

    focus: true
    Keys.onEscapePressed: sheet.debugManager.keepOfferedLog()
    // Nothing leaves without the user's choice: the keyboard stays on the sheet, and Return with no
    // button focused keeps the log.
    KeyboardFocus.modal: visible
    KeyboardFocus.defaultControl: keepButton

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.42)
        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; hoverEnabled: true }
    }

    Rectangle {
        id: card
        anchors.centerIn: parent
        width: Math.min(680, sheet.width - 40)
        height: Math.min(column.implicitHeight + 48, sheet.height - 40)
        radius: 16
        color: Theme.windowBackground
        border.width: 1
        border.color: Look.alpha(Theme.secondary, 0.25)

        Column {
            id: column
            x: 24
            y: 24
            width: parent.width - 48
            spacing: 14

            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                text: qsTr("debug_log_upload_title")
                color: Theme.primary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.title3Size
                font.bold: true
            }
            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                text: qsTr("debug_log_upload_message")
                color: Theme.secondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.bodySize
            }
            // Every line that would go, as it would go; only the lines in view are made.
            Rectangle {
                width: parent.width
                height: Math.max(120, Math.min(320, card.parent.height - 300))
                radius: 8
                color: Look.alpha(Theme.secondary, 0.08)
                border.width: 1
                border.color: Look.alpha(Theme.secondary, 0.2)
                ListView {
                    id: lines
                    objectName: "debugLogLines"
                    anchors.fill: parent
                    anchors.margins: 8
                    clip: true
                    model: sheet.debugManager.offeredLogLines
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar {}
                    delegate: Text {
                        required property string modelData
                        width: lines.width - 12
                        text: modelData
                        textFormat: Text.PlainText
                        wrapMode: Text.WrapAnywhere
                        color: Theme.primary
                        font.family: "monospace"
                        font.pixelSize: Theme.captionSize
                    }
                }
            }
            Row {
                anchors.right: parent.right
                spacing: 12
                ModernButton {
                    id: keepButton
                    objectName: "debugLogKeep"
                    text: qsTr("debug_log_upload_keep")
                    color: Theme.secondary
                    onClicked: sheet.debugManager.keepOfferedLog()
                }
                ModernButton {
                    objectName: "debugLogSend"
                    text: qsTr("debug_log_upload_send")
                    color: sheet.appGreen
                    onClicked: sheet.debugManager.sendOfferedLog()
                }
            }
        }
    }
}
