import QtQuick
import QtQuick.Layouts
import Sorvana.Ui

// Asks before the deep mode runs on signed or sensitive apps, naming them. No key goes on: Return
// presses neither button (Modify Anyway only by a click or Space once Tab reached it); Escape
// cancels.
LipoSheet {
    id: sensitiveSheet
    objectName: "sensitiveSheet"
    property QtObject controller: null
    wanted: controller.sensitiveSheetOpen
    onDismissed: controller.sensitiveSheetDismissed()
    contentItem: ColumnLayout {
        spacing: 16
        SymbolIcon { Layout.alignment: Qt.AlignHCenter; symbol: "exclamationmark.triangle.fill"; size: 42; weight: Font.DemiBold; color: screen.warningOrange }
        LipoSheetText { text: qsTr("lipo_sensitive_deep_title"); color: Theme.primary; font.pixelSize: Theme.title2Size; font.bold: true }
        LipoSheetText { text: qsTr("lipo_sensitive_deep_message"); color: Theme.secondary; font.pixelSize: 13; font.weight: Font.Medium }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: namesColumn.implicitHeight + 20
            radius: 10
            color: screen.premium ? Look.alpha(screen.surface, 0.98) : Look.alpha(Theme.secondary, 0.08)
            Column {
                id: namesColumn
                anchors.centerIn: parent
                spacing: 5
                Repeater {
                    model: controller.sensitiveAppNames
                    delegate: Text { anchors.horizontalCenter: parent.horizontalCenter; text: modelData; color: screen.warningOrange; font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.DemiBold }
                }
            }
        }
        LipoSheetButton { id: sensitiveConfirm; objectName: "sensitiveConfirm"; KeyboardFocus.pressedByReturn: false; color: screen.warningOrange; text: qsTr("lipo_sensitive_deep_confirm"); onClicked: controller.confirmSensitiveSheet() }
        LipoSheetButton { objectName: "sensitiveCancel"; color: Look.alpha("gray", 0.55); text: qsTr("cancel"); onClicked: controller.cancelSensitiveSheet() }
    }
}
