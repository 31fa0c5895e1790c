import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Sorvana.Ui
import Sorvana.App

// The update-check card: checking, "Update Available" (then it hands over to the updater's own
// window), or, with an OK button, up to date or that no check could be made and why. It has the
// keyboard while it shows: Return, Enter or Space press OK, which has the focus once it shows,
// and Escape closes the card whatever it shows.
Window {
    id: root

    required property UpdateCheckPopupModel popup
    readonly property color appGreen: Qt.rgba(0.12, 0.65, 0.25, 1)
    readonly property bool couldNotCheck: popup.content === UpdateCheckPopupModel.CouldNotCheck
    readonly property bool answered: popup.content === UpdateCheckPopupModel.UpToDate || couldNotCheck

    width: card.width + 2 * shadowRoom
    height: cardTop + card.implicitHeight + shadowRoom + (popup.translucent ? 8 : 0)
    // Transparent around the card where a compositing manager draws its shadow; elsewhere the
    // window is the card, on the card's colour (its clear corners would show black).
    readonly property color cardColor: Qt.rgba(0.08, 0.12, 0.10, 0.98)
    color: popup.translucent ? "transparent" : Qt.rgba(cardColor.r, cardColor.g, cardColor.b, 1)
    title: qsTr("updates_ready_title")
    // The window is larger than the card by the room of the card's shadow; the model holds the
    // figures, from which the window is also placed.
    readonly property real shadowRoom: popup.shadowRoom
    readonly property real cardLeft: popup.cardLeft
    readonly property real cardTop: popup.cardTop

    onVisibleChanged: if (visible) popup.appeared()
    // The focus is on OK from the moment the card answers.
    onAnsweredChanged: if (answered) okButton.forceActiveFocus(Qt.OtherFocusReason)
    Component.onCompleted: if (answered) okButton.forceActiveFocus(Qt.OtherFocusReason)

    Rectangle {
        id: card
        width: 360
        implicitHeight: content.implicitHeight
        focus: true
        // What the focused OK does not take comes here: Escape closes the card as OK does (there is
        // nothing to cancel), Return presses OK once it shows.
        Keys.onEscapePressed: root.popup.ok()
        Keys.onReturnPressed: if (root.answered) root.popup.ok()
        Keys.onEnterPressed: if (root.answered) root.popup.ok()
        radius: 12
        color: root.cardColor
        border.color: Qt.rgba(1, 1, 1, 0.1)
        border.width: 1
        opacity: root.popup.isVisible ? 1 : 0
        scale: root.popup.isVisible ? 1.0 : 0.94
        // In with the spring (0.35 s, damping 0.82), out with an ease-out of 0.18 s.
        Behavior on opacity {
            enabled: Look.animate
            Spring { response: root.popup.isVisible ? 0.35 : 180 / 1300; dampingFraction: root.popup.isVisible ? 0.82 : 1 }
        }
        Behavior on scale {
            enabled: Look.animate
            Spring { response: root.popup.isVisible ? 0.35 : 180 / 1300; dampingFraction: root.popup.isVisible ? 0.82 : 1 }
        }
        objectName: "updateCheckCard"
        x: root.cardLeft
        y: root.cardTop
        // A layer only where its shadow is drawn (not under the software renderer, where a
        // layer would also stop the spinner from showing).
        layer.enabled: root.popup.translucent && GraphicsInfo.shaderType === GraphicsInfo.RhiShader
        layer.effect: Shadow { shadowColor: Qt.rgba(0, 0, 0, 0.4); shadowRadius: 16; offsetY: 8 }

        Item {
            id: content
            width: parent.width
            implicitHeight: root.answered ? upToDate.implicitHeight : 62

            // Each of the three contents fades in and out as the probe goes on.
            RowLayout {
                anchors.centerIn: parent
                opacity: root.popup.content === UpdateCheckPopupModel.Checking ? 1 : 0
                visible: opacity > 0
                Behavior on opacity { enabled: Look.animate; NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }
                spacing: 16
                BusyIndicator {
                    running: parent.visible
                    // Light on the dark card (the style draws it in the palette's text colour).
                    palette.text: Qt.rgba(1, 1, 1, 0.85)
                    implicitWidth: 20
                    implicitHeight: 20
                    padding: 2
                    scale: 0.9
                }
                Text {
                    text: qsTr("updates_checking")
                    font.family: Theme.roundedFontFamily
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: "white"
                }
            }

            Text {
                anchors.centerIn: parent
                opacity: root.popup.content === UpdateCheckPopupModel.UpdateFound ? 1 : 0
                visible: opacity > 0
                Behavior on opacity { enabled: Look.animate; NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }
                text: qsTr("manager_ide_update_available")
                font.family: Theme.roundedFontFamily
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: "white"
            }

            ColumnLayout {
                id: upToDate
                width: parent.width
                opacity: root.answered ? 1 : 0
                visible: opacity > 0
                Behavior on opacity { enabled: Look.animate; NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }
                spacing: 0
                RowLayout {
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    Layout.topMargin: 16
                    Layout.bottomMargin: 16
                    Layout.fillWidth: true
                    spacing: 16
                    SymbolIcon {
                        symbol: root.couldNotCheck ? "exclamationmark.triangle.fill" : "checkmark.seal.fill"
                        size: 28
                        color: root.couldNotCheck ? "#ff9f0a" : root.appGreen
                        Layout.preferredWidth: 32
                        Layout.preferredHeight: 32
                        Layout.alignment: Qt.AlignTop
                    }
                    ColumnLayout {
                        spacing: 4
                        Layout.fillWidth: true
                        Text {
                            text: qsTr("updates_ready_title")
                            font.family: Theme.roundedFontFamily
                            font.pixelSize: 14
                            font.bold: true
                            color: "white"
                        }
                        Text {
                            objectName: "updateCheckOutcome"
                            Layout.fillWidth: true
                            wrapMode: Text.WordWrap
                            text: root.couldNotCheck ? qsTr("updates_check_failed") : qsTr("updates_none_available")
                            font.family: Theme.roundedFontFamily
                            font.pixelSize: 13
                            font.weight: Font.Medium
                            color: Qt.rgba(1, 1, 1, 0.7)
                        }
                        Text {
                            objectName: "updateCheckReason"
                            visible: text.length > 0
                            Layout.fillWidth: true
                            wrapMode: Text.WordWrap
                            text: root.popup.failureReason
                            font.family: Theme.roundedFontFamily
                            font.pixelSize: 12
                            color: Qt.rgba(1, 1, 1, 0.6)
                        }
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 1
                    color: Qt.rgba(1, 1, 1, 0.1)
                }
                RowLayout {
                    Layout.margins: 12
                    Item { Layout.fillWidth: true }
                    Rectangle {
                        id: okButton
                        objectName: "updateCheckOk"
                        property bool hovered: okArea.containsMouse
                        implicitWidth: okLabel.implicitWidth + 36
                        implicitHeight: okLabel.implicitHeight + 12
                        radius: 6
                        color: hovered ? root.appGreen : Qt.rgba(1, 1, 1, 0.12)
                        // The card's one control: the keyboard is on it as soon as it shows, and
                        // its edge says so.
                        activeFocusOnTab: true
                        Keys.onSpacePressed: root.popup.ok()
                        Accessible.role: Accessible.Button
                        Accessible.name: okLabel.text
                        Accessible.onPressAction: root.popup.ok()
                        border.color: activeFocus ? "white" : Qt.rgba(1, 1, 1, hovered ? 0.35 : 0.08)
                        border.width: activeFocus ? 2 : 1
                        scale: hovered ? 1.03 : 1.0
                        Behavior on scale { enabled: Look.animate; NumberAnimation { duration: 150 } }

                        // Under the pointer it glows green and its colours ease in.
                        layer.enabled: true
                        layer.effect: Shadow { shadowColor: okButton.hovered ? Look.alpha(root.appGreen, 0.45) : "transparent"; shadowRadius: 8; offsetY: 2 }
                        Behavior on color { enabled: Look.animate; ColorAnimation { duration: 150; easing.type: Easing.InOutQuad } }
                        Text {
                            id: okLabel
                            anchors.centerIn: parent
                            text: qsTr("ok")
                            font.family: Theme.roundedFontFamily
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                            color: "white"
                        }
                        PressArea {
                            id: okArea
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.popup.ok()
                        }
                    }
                }
            }
        }
    }
}
