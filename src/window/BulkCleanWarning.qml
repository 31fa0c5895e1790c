import QtQuick
import QtQuick.Controls
import Sorvana.Ui
import Sorvana.Window

// The confirmation before a complete or advanced batch cleanup: a card in the premium look,
// a plain alert in any other.
Item {
    id: warning
    property ZirezuvWindowState windowState
    visible: windowState && (windowState.bulkCleanOverlayPresented || windowState.bulkCleanAlertPresented)

    // Premium: the card, one row per line of the message; the dimmed backdrop cancels.
    Item {
        anchors.fill: parent
        visible: warning.windowState && warning.windowState.bulkCleanOverlayPresented
        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 0.5)
            MouseArea { anchors.fill: parent; onClicked: warning.windowState.cancelBulkClean() }
        }
        Rectangle {
            anchors.centerIn: parent
            width: 480
            height: cardColumn.implicitHeight + 48
            radius: 16
            color: Qt.rgba(26 / 255, 42 / 255, 33 / 255, 1)
            MouseArea { anchors.fill: parent }
            Column {
                id: cardColumn
                anchors.fill: parent
                anchors.margins: 24
                spacing: 12
                Text {
                    text: qsTr("bulk_clean_warning_title")
                    font.pixelSize: 18
                    font.bold: true
                    color: Theme.primary
                }
                Repeater {
                    model: warning.windowState ? warning.windowState.bulkCleanWarningRows : []
                    delegate: Row {
                        required property string modelData
                        spacing: 8
                        SymbolIcon { symbol: "exclamationmark.triangle.fill"; size: 12; color: Qt.rgba(0.98, 0.48, 0.08, 1) }
                        Text {
                            width: 400
                            wrapMode: Text.WordWrap
                            text: modelData
                            font.pixelSize: 13
                            color: Theme.secondary
                        }
                    }
                }
                Row {
                    spacing: 10
                    Button { text: qsTr("cancel"); onClicked: warning.windowState.cancelBulkClean() }
                    Button { text: qsTr("bulk_clean_warning_primary"); highlighted: true; onClicked: warning.windowState.confirmBulkClean() }
                }
            }
        }
    }

    Dialog {
        id: alert
        anchors.centerIn: parent
        modal: true
        width: 480
        visible: warning.windowState && warning.windowState.bulkCleanAlertPresented
        title: qsTr("bulk_clean_warning_title")
        Label {
            width: alert.availableWidth
            wrapMode: Text.WordWrap
            text: warning.windowState ? warning.windowState.bulkCleanWarningMessage : ""
        }
        footer: DialogButtonBox {
            Button { text: qsTr("cancel"); DialogButtonBox.buttonRole: DialogButtonBox.RejectRole }
            Button { text: qsTr("bulk_clean_warning_primary"); DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole }
        }
        onAccepted: warning.windowState.confirmBulkClean()
        onRejected: warning.windowState.bulkCleanAlertPresented = false
    }
}
