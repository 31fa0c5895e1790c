import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui

// The optimization options for the apps asked for: the modes with what each removes, the backup
// switch, confirm and cancel. No key confirms: Return does not press the confirming button, a
// click or Space does; Escape cancels.
LipoSheet {
    id: optimizationSheet
    objectName: "optimizationSheet"
    property QtObject controller: null
    wanted: controller.optimizationSheetOpen
    onDismissed: { screen.expandedModes = ({}); controller.optimizationSheetDismissed() }
    contentItem: ColumnLayout {
        spacing: 14
        Item {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 60; Layout.preferredHeight: 60
            Image { anchors.fill: parent; visible: controller.sheetIcon !== ""; source: controller.sheetIcon !== "" ? "file://" + controller.sheetIcon : ""; sourceSize: Qt.size(120, 120) }
            SymbolIcon { anchors.centerIn: parent; visible: controller.sheetIcon === ""; symbol: "scissors"; size: 48; weight: Font.DemiBold; color: screen.appGreen }
        }
        LipoSheetText { text: qsTr("lipo_optimization_options"); color: Theme.primary; font.pixelSize: Theme.title2Size; font.bold: true }
        LipoSheetText { objectName: "sheetMessage"; text: controller.sheetMessage; color: Theme.secondary; font.pixelSize: 13; font.weight: Font.Medium; Layout.leftMargin: 8; Layout.rightMargin: 8 }
        ColumnLayout {
            visible: controller.sheetShowsSigningWarning
            Layout.fillWidth: true
            spacing: 8
            SymbolIcon { Layout.alignment: Qt.AlignHCenter; symbol: "exclamationmark.triangle.fill"; size: 24; weight: Font.DemiBold; color: screen.warningOrange }
            LipoSheetText { text: qsTr("lipo_signed_warning_tooltip"); color: screen.warningOrange; font.pixelSize: 12; font.weight: Font.DemiBold }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: modeColumn.implicitHeight + 24
            radius: 10
            color: screen.premium ? Look.alpha(screen.surface, 0.98) : Look.alpha(Theme.secondary, 0.08)
            Column {
                id: modeColumn
                x: 12; y: 12
                width: parent.width - 24
                spacing: 10
                Repeater {
                    model: controller.sheetModeRows
                    delegate: Rectangle {
                        objectName: "mode_" + modelData.mode
                        readonly property bool expanded: screen.expandedModes[modelData.mode] === true
                        width: modeColumn.width
                        height: modeInner.implicitHeight + 20
                        radius: 9
                        color: screen.premium ? Look.alpha(screen.raised, 0.98) : Look.alpha(Theme.secondary, 0.04)
                        opacity: modelData.available ? 1 : 0.38
                        Column {
                            id: modeInner
                            x: 10; y: 10
                            width: parent.width - 20
                            spacing: 8
                            RowLayout {
                                width: parent.width
                                spacing: 10
                                SymbolIcon { symbol: modelData.selected ? "checkmark.square.fill" : "square"; size: 16; weight: Font.DemiBold; color: modelData.selected ? screen.appGreen : Theme.secondary }
                                SymbolIcon {
                                    Layout.preferredWidth: 27
                                    symbol: screen.modeSymbols[modelData.mode]
                                    size: 18; weight: Font.DemiBold; color: screen.appGreen
                                }
                                Column {
                                    Layout.fillWidth: true
                                    spacing: 2
                                    Text { text: qsTr("lipo_mode_" + modelData.mode); color: Theme.primary; font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.DemiBold }
                                    Text { text: modelData.summary; color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize }
                                }
                                Rectangle {
                                    visible: modelData.mode !== "safe"
                                    width: 26; height: 26; radius: 7
                                    color: Qt.rgba(1, 1, 1, 0.05)
                                    SymbolIcon { anchors.centerIn: parent; symbol: parent.parent.parent.parent.expanded ? "chevron.up" : "chevron.down"; size: 12; weight: Font.Bold; color: Theme.secondary }
                                    PressArea {
                                        anchors.fill: parent
                                        enabled: modelData.available
                                        onClicked: {
                                            const e = Object.assign({}, screen.expandedModes)
                                            e[modelData.mode] = !(e[modelData.mode] === true)
                                            screen.expandedModes = e
                                        }
                                    }
                                    Basic.ToolTip.visible: expandHover.hovered
                                    Basic.ToolTip.text: qsTr("lipo_mode_expand_help")
                                    HoverHandler { id: expandHover }
                                }
                            }
                            // What the option changes unfolds (and folds) over 0.18 s.
                            Text {
                                readonly property bool unfolded: parent.parent.expanded
                                visible: height > 0
                                height: unfolded ? implicitHeight : 0
                                opacity: unfolded ? 1 : 0
                                clip: true
                                Behavior on height { NumberAnimation { duration: 180; easing.type: Easing.InOutQuad } }
                                Behavior on opacity { NumberAnimation { duration: 180; easing.type: Easing.InOutQuad } }
                                x: 63
                                width: parent.width - 63
                                wrapMode: Text.WordWrap
                                text: modelData.mode === "advanced" ? qsTr("lipo_mode_advanced_detail") : qsTr("lipo_mode_languages_detail")
                                color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize
                            }
                        }
                        // Under the row's content, so the chevron's own area takes its clicks.
                        PressArea {
                            anchors.fill: parent
                            z: -1
                            enabled: modelData.available
                            onClicked: controller.toggleSheetMode(modelData.mode)
                        }
                    }
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 44
            radius: 10
            color: screen.premium ? Look.alpha(screen.raised, controller.createBackups ? 0.98 : 0.72) : Look.alpha(Theme.secondary, 0.06)
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                Text { Layout.fillWidth: true; text: qsTr("lipo_create_backup"); color: Theme.primary; font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.DemiBold }
                ToggleSwitch { checked: controller.createBackups; onToggled: controller.createBackups = checked }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.topMargin: 6
            spacing: 10
            LipoSheetButton {
                id: sheetConfirm
                objectName: "sheetConfirm"
                KeyboardFocus.pressedByReturn: false
                text: controller.sheetConfirmLabel
                enabled: controller.sheetConfirmEnabled
                onClicked: controller.confirmOptimizationSheet()
            }
            LipoSheetButton {
                objectName: "sheetCancel"
                color: Look.alpha("gray", 0.55)
                text: qsTr("cancel")
                onClicked: controller.cancelOptimizationSheet()
            }
        }
    }
}
