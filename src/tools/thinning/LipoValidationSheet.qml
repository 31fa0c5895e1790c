import QtQuick
import QtQuick.Layouts
import Sorvana.Ui

// The final report: the checks each optimized app passed, and the space freed.
LipoSheet {
    id: validationSheet
    objectName: "validationSheet"
    property QtObject controller: null
    sheetWidth: 500
    wanted: controller.validationReportOpen
    onDismissed: controller.closeValidationReport()
    contentItem: ColumnLayout {
        spacing: 16
        readonly property color tone: controller.validationAllPassed ? screen.appGreen : screen.warningOrange
        SymbolIcon { Layout.alignment: Qt.AlignHCenter; symbol: controller.validationAllPassed ? "checkmark.seal.fill" : "exclamationmark.triangle.fill"; size: 42; weight: Font.DemiBold; color: parent.tone }
        LipoSheetText { text: qsTr("lipo_validation_title"); color: Theme.primary; font.pixelSize: Theme.title2Size; font.bold: true }
        LipoSheetText { text: controller.validationSubtitle; color: Theme.secondary; font.pixelSize: 13; font.weight: Font.Medium }
        LipoSheetText { objectName: "validationSavings"; text: controller.validationSavingsText; color: screen.appGreen; font.pixelSize: 14; font.weight: Font.DemiBold }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: checks.implicitHeight + 28
            radius: 12
            color: screen.premium ? Look.alpha(screen.surface, 0.98) : Look.alpha(Theme.secondary, 0.08)
            Column {
                id: checks
                x: 14; y: 14
                width: parent.width - 28
                spacing: 8
                Repeater {
                    model: controller.validationChecks
                    delegate: RowLayout {
                        width: checks.width
                        spacing: 10
                        readonly property color rowColor: modelData.passed ? screen.appGreen : screen.warningOrange
                        SymbolIcon { symbol: modelData.passed ? "checkmark.circle.fill" : "exclamationmark.triangle.fill"; size: 14; color: parent.rowColor }
                        Text { Layout.fillWidth: true; wrapMode: Text.WordWrap; text: modelData.title; color: parent.rowColor; font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.DemiBold }
                        Text { text: modelData.status; color: parent.rowColor; font.family: Theme.fontFamily; font.pixelSize: 12; font.weight: Font.Medium }
                    }
                }
            }
        }
        LipoSheetButton {
            objectName: "validationClose"
            color: controller.validationAllPassed ? screen.appGreen : screen.warningOrange
            text: qsTr("close")
            onClicked: validationSheet.close()
        }
    }
}
