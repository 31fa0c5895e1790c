import QtQuick
import QtQuick.Controls
import Sorvana.Core
import Sorvana.Ui

// The report of one finished clean-up: what was freed and removed, and what was left.
SheetFrame {
    id: sheet
    property var report
    signal dismiss()
    signal back()
    readonly property color accent: Qt.rgba(0.12, 0.65, 0.25, 1)

    cardHeight: 360

    Column {
        anchors.fill: parent
        anchors.margins: 28
        spacing: 14

        SymbolIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            symbol: "checkmark.circle.fill"
            size: 40
            color: sheet.accent
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("cleanup_report_title")
            font.pixelSize: 22
            font.bold: true
            color: Theme.primary
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: text !== ""
            text: sheet.report ? sheet.report.toolName : ""
            font.pixelSize: 14
            color: Theme.secondary
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 40
            Column {
                Text { text: qsTr("cleanup_report_freed"); font.pixelSize: 12; color: Theme.secondary }
                Text {
                    text: sheet.report ? Strings.byteCount(Math.max(0, sheet.report.bytesFreed)) : ""
                    font.pixelSize: 20; font.bold: true; color: sheet.accent
                }
            }
            Column {
                Text { text: qsTr("cleanup_report_items"); font.pixelSize: 12; color: Theme.secondary }
                Text {
                    text: sheet.report ? String(Math.max(0, sheet.report.itemsRemoved)) : ""
                    font.pixelSize: 20; font.bold: true; color: Theme.primary
                }
            }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !!sheet.report && sheet.report.failedCount > 0
            text: sheet.report && sheet.report.failedCount === 1 ? qsTr("cleanup_report_failed_singular")
                : Strings.format(qsTr("cleanup_report_failed_plural"), [sheet.report ? sheet.report.failedCount : 0])
            font.pixelSize: 12
            color: Qt.rgba(0.98, 0.48, 0.08, 1)
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12
            Button { text: qsTr("cleanup_report_back_dashboard"); onClicked: sheet.back() }
            Button { text: qsTr("cleanup_report_finish"); highlighted: true; onClicked: sheet.dismiss() }
        }
    }
}
