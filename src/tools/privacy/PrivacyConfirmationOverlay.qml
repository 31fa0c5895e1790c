import QtQuick
import QtQuick.Templates as T
import Sorvana.Ui

// The clean-up confirmation: a dimmed backdrop (a tap on it cancels) and a card that asks with
// the advanced warning when anything advanced is selected, else with the plain question; its
// message names only what is selected (cookies only when a cookie trace is).
SheetLayer {
    id: root
    objectName: "cleanupConfirmationOverlay"
    property bool shown: false
    property bool advanced: false
    // The message's key: it names only what is selected (the manager's rule).
    property string messageKey: "privacy_cleanup_confirmation_message"
    property color accent: Theme.appGreen
    property bool premium: true
    // What the clean-up removes, one line per source.
    property var summary: []
    // The running browsers whose traces stay (empty: none runs).
    property string runningNote: ""
    signal cancel()
    signal confirm()
    // A dialog for the keyboard: Tab stays on the card. The clean-up removes the traces for good,
    // so its button is not the default: the first button (Cancel) has the focus as the card
    // shows, Return never presses the confirming button (a click or Space does), Escape cancels.
    dimColor: Qt.rgba(0, 0, 0, 0.58)
    onEscapePressed: root.cancel()
    onBackdropClicked: root.cancel()
    Rectangle {
        id: card
        anchors.centerIn: parent
        width: 540
        height: column.implicitHeight + 52
        radius: 20
        color: Theme.premiumGreenSurface
        border.color: Qt.rgba(1, 1, 1, 0.16)
        scale: root.shown ? 1 : 0.86
        opacity: root.shown ? 1 : 0
        // It comes in with a livelier spring than it leaves with.
        Behavior on scale { enabled: Look.animate; Spring { response: root.shown ? 0.42 : 0.32; dampingFraction: root.shown ? 0.82 : 0.9 } }
        layer.enabled: true
        layer.effect: Shadow { shadowColor: Qt.rgba(0, 0, 0, 0.45); shadowRadius: 30; offsetY: 14 }
        Behavior on opacity { enabled: Look.animate; NumberAnimation { duration: 220 } }
        MouseArea { anchors.fill: parent } // taps on the card do not reach the backdrop

        Column {
            id: column
            anchors { top: parent.top; topMargin: 26; left: parent.left; right: parent.right }
            spacing: 0
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 84; height: 84; radius: 22
                color: Look.alpha(root.accent, 0.14)
                SymbolIcon {
                    anchors.centerIn: parent
                    symbol: "lock.shield.fill"; size: 38; weight: Font.DemiBold; color: root.accent
                    layer.enabled: root.premium
                    layer.effect: PremiumGlow { glowColor: root.accent; active: root.premium; glowRadius: 18; glowOpacity: 0.42 }
                }
            }
            Item { width: 1; height: 20 }
            Text {
                objectName: "confirmationTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: root.advanced ? qsTr("privacy_advanced_warning_title") : qsTr("privacy_cleanup_confirmation_title")
                color: Theme.primary
                font { family: Theme.roundedFontFamily; pixelSize: Theme.title2Size; bold: true }
            }
            Item { width: 1; height: 12 }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(460, parent.width - 56)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                objectName: "confirmationMessage"
                text: qsTr(root.messageKey)
                color: Theme.secondary
                font { family: Theme.roundedFontFamily; pixelSize: Theme.bodySize; weight: Font.Medium }
            }
            Item { width: 1; height: root.runningNote !== "" ? 14 : 0 }
            Row {
                objectName: "runningNote"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.runningNote !== ""
                spacing: 8
                SymbolIcon {
                    id: runningIcon
                    symbol: "exclamationmark.triangle.fill"; size: 15; color: Theme.orange
                }
                Text {
                    width: Math.min(440, column.width - 56) - runningIcon.width - 8
                    wrapMode: Text.WordWrap
                    text: root.runningNote
                    color: Theme.orange
                    font { family: Theme.fontFamily; pixelSize: Theme.calloutSize; weight: Font.Medium }
                }
            }
            Item { width: 1; height: root.summary.length > 0 ? 16 : 0 }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.summary.length > 0
                width: Math.min(476, parent.width - 48)
                height: visible ? summaryColumn.implicitHeight + 20 : 0
                radius: 12
                color: Qt.rgba(0, 0, 0, 0.18)
                Column {
                    id: summaryColumn
                    objectName: "removalSummary"
                    x: 14; y: 10
                    width: parent.width - 28
                    spacing: 4
                    Text {
                        width: parent.width
                        text: qsTr("privacy_cleanup_removes_title")
                        color: Theme.primary
                        wrapMode: Text.WordWrap
                        font { family: Theme.fontFamily; pixelSize: Theme.calloutSize; weight: Font.DemiBold }
                    }
                    Repeater {
                        model: root.summary.length > 9 ? root.summary.slice(0, 8).concat(["…"]) : root.summary
                        // A browser's line names every kind it removes: it wraps, under its bullet.
                        delegate: Item {
                            id: summaryLine
                            required property string modelData
                            readonly property bool more: modelData === "…"
                            width: summaryColumn.width
                            height: lineText.implicitHeight
                            Text {
                                id: bullet
                                visible: !summaryLine.more
                                text: "•"
                                color: Theme.secondary
                                font: lineText.font
                            }
                            Text {
                                id: lineText
                                x: summaryLine.more ? 0 : bullet.implicitWidth + 5
                                width: parent.width - x
                                text: summaryLine.modelData
                                color: Theme.secondary
                                wrapMode: Text.WordWrap
                                font { family: Theme.fontFamily; pixelSize: Theme.calloutSize }
                            }
                        }
                    }
                    Text {
                        objectName: "keptNote"
                        width: parent.width
                        topPadding: 4
                        text: qsTr("privacy_cleanup_kept_note")
                        color: Theme.secondary
                        wrapMode: Text.WordWrap
                        font { family: Theme.fontFamily; pixelSize: Theme.subheadlineSize; italic: true }
                    }
                }
            }
            Item { width: 1; height: 28 }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 14
                Repeater {
                    model: [
                        { title: qsTr("cancel"), color: Theme.secondary, confirm: false },
                        { title: qsTr("privacy_clean_all"), color: root.accent, confirm: true }
                    ]
                    delegate: T.AbstractButton {
                        id: button
                        required property var modelData
                        objectName: modelData.confirm ? "confirmButton" : "cancelButton"
                        width: (540 - 52 - 14) / 2
                        height: label.implicitHeight + 24
                        hoverEnabled: true
                        scale: hovered && Look.transitions ? 1.035 : 1
                        Behavior on scale { enabled: Look.animate; Spring { response: 0.28; dampingFraction: 0.8 } }
                        // Under the pointer its shadow deepens and, in the premium look, it glows.
                        layer.enabled: root.premium && hovered
                        layer.effect: PremiumGlow { glowColor: button.modelData.color; active: root.premium && button.hovered; glowRadius: 16; glowOpacity: 0.5 }
                        background: Rectangle {
                            radius: 11
                            color: button.modelData.color
                            layer.enabled: true
                            layer.effect: Shadow {
                                shadowColor: Look.alpha(button.modelData.color, button.hovered ? 0.7 : 0.25)
                                shadowRadius: button.hovered ? 18 : 5
                            }
                        }
                        contentItem: Text {
                            id: label
                            text: button.modelData.title
                            color: "white"
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font { family: Theme.roundedFontFamily; pixelSize: Theme.bodySize; weight: Font.DemiBold }
                        }
                        KeyboardFocus.pressedByReturn: !button.modelData.confirm
                        onClicked: button.modelData.confirm ? root.confirm() : root.cancel()
                    }
                }
            }
        }
    }
}
