import QtQuick
import Sorvana.Ui
import Sorvana.Tools.Shredder

// The glass look's own confirmation. Shredding cannot be undone, so no key shreds: Cancel has
// the focus as it shows and Return never presses Shred (a click or Space does); Escape and a tap
// on the backdrop cancel.
SheetLayer {
    property Item screen: null // the ShredderView (a component in its own file does not see its ids)
    id: confirm
    objectName: "confirmationOverlay"
    readonly property bool shown: screen.showConfirmAlert && screen.premium
    visible: opacity > 0
    opacity: shown ? 1 : 0
    holds: shown
    onEscapePressed: screen.showConfirmAlert = false
    onBackdropClicked: screen.showConfirmAlert = false
    Behavior on opacity { enabled: screen.transitions; NumberAnimation { duration: 200 } }
    Item {
        anchors.centerIn: parent
        width: 320
        height: confirmColumn.implicitHeight + 48
        scale: confirm.shown ? 1 : 0.9
        Behavior on scale { enabled: screen.transitions; NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
        Rectangle {
            anchors.fill: parent
            radius: 16
            color: "transparent"
            layer.enabled: true
            layer.effect: Shadow { shadowColor: Qt.rgba(0, 0, 0, 0.3); shadowRadius: 20; offsetY: 10 }
            VisualEffectView {
                anchors.fill: parent
                material: VisualEffectView.Popover
                blendingMode: VisualEffectView.WithinWindow
                fallbackColor: Theme.windowBackground
                layer.enabled: true
                layer.effect: RoundedMask { cornerRadius: 16 }
            }
            Rectangle { anchors.fill: parent; radius: 16; color: Look.alpha(screen.deepSurface, 0.7); border.width: 1; border.color: Look.alpha(Theme.secondary, 0.1) }
        }
        MouseArea { anchors.fill: parent } // taps on the card stay on the card
        Column {
            id: confirmColumn
            anchors.centerIn: parent
            width: parent.width - 48
            spacing: 10
            SymbolIcon { anchors.horizontalCenter: parent.horizontalCenter; symbol: "exclamationmark.triangle.fill"; size: 40; color: Theme.red }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("are_you_sure")
                font.family: Theme.fontFamily
                font.pixelSize: Theme.title2Size
                font.bold: true
                color: Theme.primary
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: qsTr("shredder_irreversible_message")
                font.family: Theme.fontFamily
                font.pixelSize: Theme.bodySize
                color: Theme.secondary
            }
            // Files with other names are left as they are: said before the run starts.
            Text {
                objectName: "hardLinkNote"
                width: parent.width
                visible: text.length > 0
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: screen.manager ? screen.manager.hardLinkNote : ""
                font.family: Theme.fontFamily
                font.pixelSize: Theme.captionSize
                color: Theme.orange
            }
            Row {
                width: parent.width
                spacing: 12
                ModernButton {
                    objectName: "cancelButton"
                    width: (parent.width - 12) / 2
                    text: qsTr("cancel")
                    font.weight: Font.Medium
                    topPadding: 8
                    bottomPadding: 8
                    color: Look.alpha(Theme.secondary, 0.5)
                    onClicked: screen.showConfirmAlert = false
                }
                ModernButton {
                    id: confirmButton
                    objectName: "confirmButton"
                    KeyboardFocus.pressedByReturn: false
                    width: (parent.width - 12) / 2
                    text: qsTr("shred_confirm")
                    font.weight: Font.Medium
                    topPadding: 8
                    bottomPadding: 8
                    color: Theme.red
                    onClicked: {
                        screen.showConfirmAlert = false
                        screen.startRun()
                    }
                }
            }
        }
    }
}
