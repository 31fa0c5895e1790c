import QtQuick
import QtQuick.Controls
import Sorvana.Ui
import Sorvana.Window

// The confirmation before a complete or advanced batch cleanup: a card in the premium look,
// a plain alert in any other. In both, the primary button is the default one: it has the focus as
// the question comes up, Return presses the focused button (Cancel, once Tab went to it) and, with
// no button focused, the primary one; Escape cancels.
Item {
    id: warning
    property ZirezuvWindowState windowState
    visible: windowState && (windowState.bulkCleanOverlayPresented || windowState.bulkCleanAlertPresented || leaving)
    readonly property color appGreen: Qt.rgba(0.12, 0.65, 0.25, 1)
    readonly property bool overlayShown: windowState !== null && windowState.bulkCleanOverlayPresented
    // The card goes as it came: it fades and shrinks to 0.97 after Cancel or the primary button,
    // and the window keeps the warning made until it is gone.
    readonly property bool leaving: !overlayShown && overlay.opacity > 0
    // The icon shipped in the program's resources; the shield symbol where it cannot be read.
    property url iconSource: "qrc:/Sorvana/App/resources/AppIcon.svg"

    // Escape is the cancel action: a shortcut of the window, so it closes the warning, not the
    // screen under it. (The alert closes on Escape by itself.)
    Shortcut {
        sequence: "Escape"
        enabled: warning.overlayShown
        onActivated: warning.windowState.cancelBulkClean()
    }

    // Premium: the card over a dimmed window, one row per line of the message; a tap on the
    // backdrop cancels.
    SheetLayer {
        id: overlay
        objectName: "bulkCleanOverlay"
        visible: opacity > 0
        defaultControl: confirmButton
        dimColor: Qt.rgba(0, 0, 0, 0.42)
        backdropName: "bulkCleanBackdrop"
        onBackdropClicked: if (warning.overlayShown) warning.windowState.cancelBulkClean()
        opacity: shown ? 1 : 0
        scale: shown ? 1 : 0.97
        // It comes in from its first frame on: made already asked for, it follows the question.
        property bool shown: !Look.animate && warning.overlayShown
        Component.onCompleted: shown = Qt.binding(() => warning.overlayShown)
        Behavior on opacity { enabled: Look.animate; NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }
        Behavior on scale { enabled: Look.animate; NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }

        Item {
            id: cardFrame
            objectName: "bulkCleanCard"
            anchors.centerIn: parent
            width: 540
            height: card.height
            layer.enabled: true
            layer.effect: Shadow { shadowColor: Qt.rgba(0, 0, 0, 0.28); shadowRadius: 24; offsetY: 14 }

            Rectangle {
                id: card
                width: parent.width
                height: cardColumn.implicitHeight + 2 * 26
                radius: 18
                color: Qt.rgba(20 / 255, 30 / 255, 25 / 255, 1)
                border.width: 1
                border.color: Qt.rgba(1, 1, 1, 0.1)
                MouseArea { anchors.fill: parent } // a click on the card is not one on the backdrop

                Column {
                    id: cardColumn
                    x: 26
                    y: 26
                    width: parent.width - 52
                    spacing: 18

                    // The header: the icon, the title and the subtitle, centred.
                    Column {
                        width: parent.width
                        spacing: 6
                        Item {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: icon.status === Image.Ready ? 82 : shield.implicitWidth
                            height: icon.status === Image.Ready ? 82 : shield.implicitHeight
                            Image {
                                id: icon
                                objectName: "bulkCleanIcon"
                                anchors.fill: parent
                                source: warning.iconSource
                                sourceSize: Qt.size(164, 164)
                                fillMode: Image.PreserveAspectFit
                                smooth: true
                                mipmap: true
                                visible: status === Image.Ready
                                layer.enabled: visible
                                layer.effect: Shadow { shadowColor: Look.alpha(warning.appGreen, 0.34); shadowRadius: 22; offsetY: 10 }
                            }
                            SymbolIcon {
                                id: shield
                                objectName: "bulkCleanShield"
                                anchors.centerIn: parent
                                visible: icon.status !== Image.Ready
                                symbol: "checkmark.shield.fill"
                                size: 64
                                weight: Font.DemiBold
                                color: warning.appGreen
                            }
                        }
                        Text {
                            objectName: "bulkCleanTitle"
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.WordWrap
                            text: qsTr("bulk_clean_warning_title")
                            font.pixelSize: 24
                            font.bold: true
                            color: Theme.primary
                        }
                        Text {
                            objectName: "bulkCleanSubtitle"
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.WordWrap
                            text: qsTr("bulk_clean_warning_subtitle")
                            font.pixelSize: 14
                            font.weight: Font.Medium
                            color: Theme.secondary
                        }
                    }

                    // The lines of the warning, each behind a green check.
                    Rectangle {
                        width: parent.width
                        height: rows.implicitHeight + 28
                        radius: 12
                        color: Qt.rgba(26 / 255, 42 / 255, 33 / 255, 0.95)
                        border.width: 1
                        border.color: Look.alpha(warning.appGreen, 0.22)
                        Column {
                            id: rows
                            x: 14
                            y: 14
                            width: parent.width - 28
                            spacing: 10
                            Repeater {
                                model: warning.windowState ? warning.windowState.bulkCleanWarningRows : []
                                delegate: Row {
                                    objectName: "bulkCleanRow"
                                    required property string modelData
                                    width: rows.width
                                    spacing: 10
                                    SymbolIcon {
                                        objectName: "bulkCleanRowCheck"
                                        y: 2
                                        symbol: "checkmark.circle.fill"
                                        size: 15
                                        weight: Font.DemiBold
                                        color: warning.appGreen
                                    }
                                    Text {
                                        width: rows.width - 25
                                        wrapMode: Text.WordWrap
                                        text: modelData
                                        font.pixelSize: 14
                                        font.weight: Font.DemiBold
                                        color: Look.alpha(Theme.primary, 0.88)
                                    }
                                }
                            }
                        }
                    }

                    // Cancel and the primary action share the row equally.
                    Row {
                        id: buttons
                        width: parent.width
                        spacing: 14
                        readonly property real buttonHeight: Math.max(cancelButton.implicitHeight, confirmButton.implicitHeight)
                        ModernButton {
                            id: cancelButton
                            objectName: "bulkCleanCancel"
                            width: (buttons.width - buttons.spacing) / 2
                            height: buttons.buttonHeight
                            fullWidth: true
                            topPadding: 7
                            bottomPadding: 7
                            leftPadding: 10
                            rightPadding: 10
                            contentItem: WrappingLabel {}
                            color: Qt.rgba(0.5, 0.5, 0.5, 0.55)
                            text: qsTr("cancel")
                            font.pixelSize: 15
                            font.bold: true
                            onClicked: warning.windowState.cancelBulkClean()
                        }
                        ModernButton {
                            id: confirmButton
                            objectName: "bulkCleanConfirm"
                            width: (buttons.width - buttons.spacing) / 2
                            height: buttons.buttonHeight
                            fullWidth: true
                            topPadding: 7
                            bottomPadding: 7
                            leftPadding: 10
                            rightPadding: 10
                            contentItem: WrappingLabel {}
                            color: warning.appGreen
                            text: qsTr("bulk_clean_warning_primary")
                            font.pixelSize: 15
                            font.bold: true
                            onClicked: warning.windowState.confirmBulkClean()
                        }
                    }
                }
            }
        }
    }

    // A button's label over the full width it gets, on two lines where one is too short (the
    // longer languages).
    component WrappingLabel: Text {
        readonly property Item button: parent
        text: button ? button.text : ""
        font: button ? button.font : Qt.font({})
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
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
            Button { id: alertConfirm; objectName: "bulkCleanAlertConfirm"; text: qsTr("bulk_clean_warning_primary"); DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole }
        }
        // The primary button is the default: it has the focus as the alert opens.
        onOpened: alertConfirm.forceActiveFocus(Qt.TabFocusReason)
        onAccepted: warning.windowState.confirmBulkClean()
        onRejected: warning.windowState.bulkCleanAlertPresented = false
    }
}
