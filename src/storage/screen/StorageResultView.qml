import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Sorvana.Ui

// The outcome of a volume action: whether it succeeded, failed or could not be checked at all,
// and the tool's output. The glass look
// has a large tinted seal, a centred title and a tinted button; the plain look a leading header
// row, a monospaced bordered output panel and a system button at the trailing edge. Return
// closes either.
Item {
    id: sheet
    property bool isSuccess: false
    property bool decided: true
    property string message: ""
    property bool premium: true
    signal dismiss()
    readonly property color appGreen: Qt.rgba(0.12, 0.65, 0.25, 1)
    readonly property color appOrange: Qt.rgba(0.85, 0.4, 0.0, 1)
    readonly property color tint: isSuccess ? appGreen : decided ? appOrange : Theme.secondary
    readonly property string titleKey: isSuccess ? "storage_success_title" : decided ? "storage_error_title" : "storage_not_checked_title"
    // The output as it came; a fixed text only when there is none at all.
    readonly property string messageText: message.length > 0 ? message
        : qsTr(isSuccess ? "storage_verify_success_no_issues" : "storage_unknown_error")
    implicitWidth: premium ? 525 : 500
    implicitHeight: (premium ? glass.implicitHeight : plain.implicitHeight) + (premium ? 52 : 40)
    focus: true
    Keys.onReturnPressed: sheet.dismiss()
    Keys.onEnterPressed: sheet.dismiss()

    Rectangle {
        anchors.fill: parent
        radius: sheet.premium ? 16 : 0
        color: Qt.rgba(20 / 255, 30 / 255, 25 / 255, 1)
    }

    ColumnLayout {
        id: glass
        visible: sheet.premium
        anchors.fill: parent
        anchors.margins: 26
        spacing: 22
        SymbolIcon {
            Layout.alignment: Qt.AlignHCenter
            symbol: sheet.isSuccess ? "checkmark.seal.fill" : sheet.decided ? "exclamationmark.triangle.fill" : "info.circle.fill"
            size: 46
            color: sheet.tint
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 8
            Text { Layout.alignment: Qt.AlignHCenter; text: qsTr(sheet.titleKey); color: Theme.primary; font.family: Theme.fontFamily; font.pixelSize: Theme.title2Size; font.bold: true }
            Text { Layout.alignment: Qt.AlignHCenter; text: qsTr(sheet.isSuccess ? "storage_success_subtitle" : "storage_error_subtitle"); color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: Theme.subheadlineSize }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(150, glassText.implicitHeight + 24)
            radius: 8
            color: Qt.rgba(26 / 255, 42 / 255, 33 / 255, 1)
            clip: true
            Flickable {
                anchors.fill: parent
                anchors.margins: 12
                contentHeight: glassText.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                Basic.ScrollBar.vertical: Basic.ScrollBar { policy: Basic.ScrollBar.AsNeeded }
                Text { id: glassText; width: parent.width; text: sheet.messageText; wrapMode: Text.Wrap; color: Theme.primary; font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize }
            }
        }
        ModernButton {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("close")
            color: sheet.tint
            onClicked: sheet.dismiss()
        }
    }

    ColumnLayout {
        id: plain
        visible: !sheet.premium
        anchors.fill: parent
        anchors.margins: 20
        spacing: 22
        RowLayout {
            spacing: 16
            SymbolIcon {
                symbol: sheet.isSuccess ? "checkmark.seal.fill" : sheet.decided ? "exclamationmark.triangle" : "info.circle"
                size: 40
                color: sheet.isSuccess ? Qt.rgba(0.20, 0.78, 0.35, 1) : sheet.decided ? Theme.orange : Theme.secondary
            }
            ColumnLayout {
                spacing: 4
                Text { text: qsTr(sheet.titleKey); color: Theme.primary; font.family: Theme.fontFamily; font.pixelSize: Theme.headlineSize; font.bold: true }
                Text { text: qsTr(sheet.isSuccess ? "storage_success_subtitle" : "storage_error_subtitle"); color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: Theme.subheadlineSize }
            }
            Item { Layout.fillWidth: true }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(150, plainText.implicitHeight + 24)
            color: Qt.rgba(26 / 255, 42 / 255, 33 / 255, 1)
            border.width: 1
            border.color: Look.alpha(Theme.secondary, 0.2)
            clip: true
            Flickable {
                anchors.fill: parent
                anchors.margins: 12
                contentHeight: plainText.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                Basic.ScrollBar.vertical: Basic.ScrollBar { policy: Basic.ScrollBar.AsNeeded }
                Text { id: plainText; width: parent.width; text: sheet.messageText; wrapMode: Text.Wrap; color: Theme.primary; font.family: "monospace"; font.pixelSize: 11 }
            }
        }
        RowLayout {
            Item { Layout.fillWidth: true }
            Basic.Button { text: qsTr("close"); onClicked: sheet.dismiss() }
        }
    }
}
