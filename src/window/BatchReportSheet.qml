import QtQuick
import QtQuick.Controls
import Sorvana.Core
import Sorvana.Ui

// The summary of a one-click batch cleanup: the total freed and one line per tool.
SheetFrame {
    id: sheet
    property var report
    signal dismiss()
    signal back()
    readonly property color accent: Qt.rgba(0.12, 0.65, 0.25, 1)
    readonly property var reports: report && report.reports ? report.reports : []

    cardHeight: 420

    Column {
        anchors.fill: parent
        anchors.margins: 28
        spacing: 12

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("batch_cleanup_report_title")
            font.pixelSize: 22
            font.bold: true
            color: Theme.primary
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Strings.byteCount(sheet.report ? sheet.report.totalBytesFreed || 0 : 0)
            font.pixelSize: 26
            font.bold: true
            color: sheet.accent
        }
        ListView {
            width: parent.width
            height: 200
            clip: true
            model: sheet.reports
            delegate: Item {
                required property var modelData
                width: ListView.view.width
                height: 26
                Text { text: modelData.toolName; color: Theme.primary; font.pixelSize: 13 }
                Text {
                    anchors.right: parent.right
                    text: Strings.byteCount(Math.max(0, modelData.bytesFreed))
                    color: Theme.secondary
                    font.pixelSize: 13
                }
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12
            Button { text: qsTr("cleanup_report_back_dashboard"); onClicked: sheet.back() }
            Button { text: qsTr("cleanup_report_finish"); highlighted: true; onClicked: sheet.dismiss() }
        }
    }
}
