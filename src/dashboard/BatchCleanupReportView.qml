import QtQuick
import Sorvana.Core
import Sorvana.Ui

// The summary of one finished one-click cleanup: the seal, the title and the mode, the space
// freed and the items removed, one row per step (a failed step or an unchecked volume without
// the green check), and the finish button, which Return presses.
Item {
    id: sheet
    property var report: ({})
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
    readonly property color orange: Theme.orange
    // The window clears its record when the sheet closes, a moment before the sheet goes: the
    // texts read an empty record meanwhile instead of a missing one.
    readonly property var shown: report ? report : ({})
    readonly property var rows: shown.rows ? shown.rows : []
    property bool isVisible: false
    Component.onCompleted: isVisible = true

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.45)
        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; hoverEnabled: true }
    }

    Rectangle {
        id: card
        objectName: "batchReportCard"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: sheet.isVisible ? 0 : 10
        width: 620
        height: content.implicitHeight + 56
        radius: 16
        color: Qt.rgba(20 / 255, 30 / 255, 25 / 255, 1)
        border.color: Qt.rgba(1, 1, 1, 0.08)
        opacity: sheet.isVisible ? 1 : 0
        Behavior on opacity { enabled: Look.animate; NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }
        Behavior on anchors.verticalCenterOffset { enabled: Look.animate; NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }

        Column {
            id: content
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 28
            spacing: 22

            SymbolIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                symbol: "checkmark.seal.fill"
                size: 54
                color: sheet.appGreen
                layer.enabled: Look.transitions
                layer.effect: PremiumGlow { glowColor: sheet.appGreen; active: Look.transitions; glowRadius: 12; glowOpacity: 0.38 }
            }
            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 7
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("batch_cleanup_report_title")
                    color: Theme.primary
                    font.family: Theme.fontFamily
                    font.pixelSize: 26
                    font.bold: true
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: sheet.shown.modeTitle || ""
                    color: Theme.secondary
                    font.family: Theme.fontFamily
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                }
            }
            Row {
                width: parent.width
                spacing: 12
                Repeater {
                    model: [
                        {
                            icon: "trash.fill",
                            title: qsTr("cleanup_report_freed"),
                            value: sheet.shown.totalBytesText || Strings.byteCount(0)
                        },
                        {
                            icon: "checklist",
                            title: qsTr(Strings.countKey("cleanup_report_items", sheet.shown.totalItemsRemoved || 0)),
                            value: String(sheet.shown.totalItemsRemoved || 0)
                        }
                    ]
                    delegate: Rectangle {
                        id: statCard
                        required property var modelData
                        width: (content.width - 12) / 2
                        height: statRow.implicitHeight + 28
                        radius: 12
                        color: Qt.rgba(26 / 255, 42 / 255, 33 / 255, 1)
                        Row {
                            id: statRow
                            anchors.left: parent.left
                            anchors.leftMargin: 14
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 12
                            // What the card leaves beside its icon tile for the texts.
                            readonly property real textWidth: statCard.width - 28 - 34 - spacing
                            Rectangle {
                                width: 34
                                height: 34
                                radius: 9
                                color: Look.alpha(sheet.appGreen, 0.14)
                                SymbolIcon { anchors.centerIn: parent; symbol: modelData.icon; size: 20; color: sheet.appGreen }
                            }
                            Column {
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 3
                                // One line: a value too long for the card shrinks, down to 0.72 of its size.
                                Text {
                                    objectName: "batchStatValue"
                                    width: statRow.textWidth
                                    text: modelData.value
                                    color: Theme.primary
                                    font.family: Theme.fontFamily
                                    font.pixelSize: 22
                                    font.bold: true
                                    maximumLineCount: 1
                                    fontSizeMode: Text.HorizontalFit
                                    minimumPixelSize: Math.round(22 * 0.72)
                                    elide: Text.ElideRight
                                }
                                Text { width: statRow.textWidth; elide: Text.ElideRight; text: modelData.title; color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize }
                            }
                        }
                    }
                }
            }
            Column {
                objectName: "batchSteps"
                visible: sheet.rows.length > 0
                width: parent.width
                spacing: 10
                Text {
                    text: qsTr("batch_cleanup_steps_title")
                    color: Theme.secondary
                    font.family: Theme.fontFamily
                    font.pixelSize: 14
                    font.bold: true
                }
                Repeater {
                    model: sheet.rows
                    delegate: Rectangle {
                        required property var modelData
                        width: content.width
                        height: stepRow.implicitHeight + 16
                        radius: 9
                        color: Qt.rgba(26 / 255, 42 / 255, 33 / 255, 0.74)
                        Row {
                            id: stepRow
                            anchors.left: parent.left
                            anchors.leftMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 10
                            SymbolIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                symbol: modelData.icon
                                size: 15
                                color: modelData.failed ? sheet.orange : sheet.appGreen
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: modelData.toolName
                                color: Theme.primary
                                font.family: Theme.fontFamily
                                font.pixelSize: 13
                                font.weight: Font.DemiBold
                            }
                        }
                        Row {
                            anchors.right: parent.right
                            anchors.rightMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 10
                            Text {
                                visible: modelData.showsCounts
                                text: modelData.itemsText
                                color: Theme.secondary
                                font.family: Theme.fontFamily
                                font.pixelSize: 12
                                font.bold: true
                            }
                            Text {
                                text: modelData.showsCounts ? modelData.bytesText : modelData.trailingText
                                color: modelData.failed && !modelData.showsCounts ? sheet.orange : sheet.appGreen
                                font.family: Theme.fontFamily
                                font.pixelSize: 12
                                font.bold: true
                            }
                        }
                    }
                }
            }
            ModernButton {
                id: finishButton
                objectName: "batchFinishButton"
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("cleanup_report_finish")
                color: sheet.appGreen
                font.pixelSize: 15
                font.bold: true
                leftPadding: 32
                rightPadding: 32
                topPadding: 10
                bottomPadding: 10
                onClicked: sheet.backToDashboard()
            }
        }
    }
}
