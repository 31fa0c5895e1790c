import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Core
import Sorvana.Ui
import Sorvana.Dashboard

// The report of one tool's clean-up: the outcome, the counts and bytes, how the freed space
// compares with the estimate, what was not removed and why, the tool's own lines (problems in
// orange) and the finish button, which Return presses.
Item {
    id: sheet
    property var report
    signal dismiss()
    signal backToDashboard()
    // Return presses the finish button, which has the focus as the sheet shows (the sheet keeps
    // none of its own, which would take it back); Tab stays on the sheet. Escape closes the sheet
    // and only the sheet: the screen behind it stays as it is.
    Keys.onReturnPressed: sheet.backToDashboard()
    Keys.onEnterPressed: sheet.backToDashboard()
    KeyboardFocus.modal: visible
    KeyboardFocus.defaultControl: finishButton
    KeyboardFocus.onEscapePressed: sheet.dismiss()
    readonly property color appGreen: Qt.rgba(0.12, 0.65, 0.25, 1)
    readonly property var view: report !== undefined ? ReportRules.view(report) : ({})
    readonly property color tone: view.failed ? Theme.orange : appGreen

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.45)
        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; hoverEnabled: true }
    }

    Rectangle {
        objectName: "cleanupReportCard"
        anchors.centerIn: parent
        width: 450
        height: content.implicitHeight + 52
        radius: 16
        color: Qt.rgba(20 / 255, 30 / 255, 25 / 255, 1)
        border.color: Qt.rgba(1, 1, 1, 0.08)

        Column {
            id: content
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 26
            spacing: 22

            SymbolIcon {
                objectName: "reportOutcomeIcon"
                anchors.horizontalCenter: parent.horizontalCenter
                symbol: sheet.view.icon || "checkmark.seal.fill"
                size: 46
                color: sheet.tone
            }
            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("cleanup_report_title")
                    color: Theme.primary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.title2Size
                    font.bold: true
                }
                Text {
                    visible: text !== ""
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: sheet.view.subtitle || ""
                    color: Theme.secondary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.subheadlineSize
                }
            }
            Row {
                id: stats
                width: parent.width
                spacing: 14
                readonly property var cards: sheet.view.cards || []
                Repeater {
                    model: stats.cards
                    delegate: Rectangle {
                        required property var modelData
                        width: (stats.width - (stats.cards.length - 1) * stats.spacing) / Math.max(1, stats.cards.length)
                        height: statColumn.implicitHeight + 28
                        radius: 10
                        color: Qt.rgba(26 / 255, 42 / 255, 33 / 255, 1)
                        Column {
                            id: statColumn
                            anchors.centerIn: parent
                            spacing: 6
                            Text { anchors.horizontalCenter: parent.horizontalCenter; text: modelData.value; color: Theme.primary; font.family: Theme.fontFamily; font.pixelSize: Theme.title3Size; font.bold: true }
                            Text { objectName: "reportStatTitle"; anchors.horizontalCenter: parent.horizontalCenter; text: modelData.title; color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize }
                        }
                    }
                }
            }
            Row {
                objectName: "differenceRow"
                visible: sheet.view.differenceKind !== undefined && sheet.view.differenceKind !== "none"
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                readonly property color rowColor: sheet.view.differenceKind === "unavailable" ? Theme.secondary : sheet.appGreen
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: sheet.view.differenceIcon || "arrow.left.arrow.right"
                    size: 14
                    color: parent.rowColor
                }
                Text { text: sheet.view.differenceText || ""; color: parent.rowColor; font.family: Theme.fontFamily; font.pixelSize: 14; font.weight: Font.Medium }
                Text { visible: text !== ""; text: sheet.view.percentText || ""; color: parent.rowColor; font.family: Theme.fontFamily; font.pixelSize: 14; font.weight: Font.Medium }
            }
            Column {
                objectName: "statusSummary"
                visible: (sheet.view.statusLabels || []).length > 0
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 5
                Repeater {
                    model: sheet.view.statusLabels || []
                    delegate: Row {
                        required property var modelData
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 5
                        SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: modelData.symbol; size: Theme.captionSize; color: Theme.secondary }
                        Text { text: modelData.text; color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize }
                    }
                }
            }
            Rectangle {
                objectName: "detailPanel"
                visible: (sheet.view.detailLines || []).length > 0
                width: parent.width
                height: Math.min(110, lines.implicitHeight + 16)
                radius: 10
                color: Qt.rgba(26 / 255, 42 / 255, 33 / 255, 1)
                border.color: Qt.rgba(1, 1, 1, 0.06)
                clip: true
                Flickable {
                    anchors.fill: parent
                    anchors.topMargin: 8
                    anchors.bottomMargin: 8
                    anchors.leftMargin: 10
                    anchors.rightMargin: 10
                    contentHeight: lines.implicitHeight
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    // Lines past the panel's 110 points scroll, with the indicator beside them.
                    Basic.ScrollBar.vertical: Basic.ScrollBar { policy: Basic.ScrollBar.AsNeeded }
                    Column {
                        id: lines
                        width: parent.width
                        spacing: 6
                        Repeater {
                            model: sheet.view.detailLines || []
                            delegate: Row {
                                required property var modelData
                                width: lines.width
                                spacing: 6
                                readonly property color lineColor: modelData.isIssue ? Theme.orange : sheet.appGreen
                                Text { text: "\u2022"; color: parent.lineColor; font.pixelSize: 13; font.bold: true }
                                Text { width: parent.width - 14; text: modelData.text; wrapMode: Text.Wrap; color: parent.lineColor; font.family: Theme.fontFamily; font.pixelSize: 12 }
                            }
                        }
                    }
                }
            }
            ModernButton {
                id: finishButton
                objectName: "reportFinishButton"
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("cleanup_report_finish")
                color: sheet.tone
                onClicked: sheet.backToDashboard()
            }
        }
    }
}
