import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui
import Sorvana.Settings

// The settings screen's restart prompt, while the manager raises it: in the premium look a panel
// over the dimmed window (the icon, the title, the message and one button that quits; a click on
// the backdrop closes it), in any other look a plain alert with the same texts whose one action
// quits. Escape closes either without quitting.
Item {
    id: prompt
    objectName: "restartPrompt"
    property QtObject manager: null
    readonly property bool raised: manager !== null && manager.showRestartAlert
    readonly property bool overlayShown: raised && Look.premium
    readonly property color appGreen: Qt.rgba(0.12, 0.65, 0.25, 1)

    function close() { if (prompt.manager) prompt.manager.showRestartAlert = false }

    // The screen that holds it. The prompt lies over the whole window the screen is in, above
    // the sidebar as well; over the screen alone until the screen is in a window.
    property Item host: null
    parent: host && host.Window.window ? host.Window.window.contentItem : host
    anchors.fill: parent
    z: 700
    visible: overlayShown || alert.visible

    Shortcut {
        sequence: "Escape"
        enabled: prompt.overlayShown
        onActivated: Look.withTransitionPreference(() => prompt.close())
    }

    SheetLayer {
        id: overlay
        visible: opacity > 0
        enabled: prompt.overlayShown
        opacity: prompt.overlayShown ? 1 : 0
        holds: prompt.overlayShown
        backdropName: "restartBackdrop"
        defaultControl: quitButton
        onBackdropClicked: Look.withTransitionPreference(() => prompt.close())
        Behavior on opacity { enabled: Look.animate; NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }

        Item {
            id: panel
            objectName: "restartPanel"
            anchors.centerIn: parent
            width: 400
            height: content.implicitHeight + 52
            scale: prompt.overlayShown ? 1 : 0.9
            Behavior on scale { enabled: Look.animate; NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }

            Rectangle {
                anchors.fill: parent
                radius: 16
                color: Theme.premiumGreenSurface
                border.width: 1
                border.color: Qt.rgba(1, 1, 1, 0.12)
                layer.enabled: true
                layer.effect: Shadow { shadowColor: Qt.rgba(0, 0, 0, 0.4); shadowRadius: 24; offsetY: 10 }
            }
            MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons } // not the backdrop

            Column {
                id: content
                x: 26
                y: 26
                width: parent.width - 52
                spacing: 14
                SymbolIcon {
                    objectName: "restartIcon"
                    anchors.horizontalCenter: parent.horizontalCenter
                    symbol: "exclamationmark.arrow.triangle.2.circlepath"
                    size: 44
                    weight: Font.DemiBold
                    color: prompt.appGreen
                }
                Text {
                    objectName: "restartTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: prompt.manager ? prompt.manager.restartAlertTitle : ""
                    color: Theme.primary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.title3Size
                    font.bold: true
                }
                Text {
                    objectName: "restartMessage"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: prompt.manager ? prompt.manager.restartAlertMessage : ""
                    color: Theme.secondary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.subheadlineSize
                }
                ModernButton {
                    id: quitButton
                    objectName: "restartQuit"
                    anchors.horizontalCenter: parent.horizontalCenter
                    color: prompt.appGreen
                    text: prompt.manager ? prompt.manager.restartAlertButton : ""
                    font.bold: true
                    onClicked: prompt.manager.quitForRestart()
                }
            }
        }
    }

    // Any other look: the plain alert. Its one action quits; closing it otherwise only closes it.
    Basic.Dialog {
        id: alert
        objectName: "restartAlert"
        parent: prompt
        anchors.centerIn: parent
        modal: true
        focus: true
        width: 420
        visible: prompt.raised && !Look.premium
        title: prompt.manager ? prompt.manager.restartAlertTitle : ""
        closePolicy: Basic.Popup.CloseOnEscape
        Basic.Label {
            width: alert.availableWidth
            wrapMode: Text.WordWrap
            text: prompt.manager ? prompt.manager.restartAlertMessage : ""
        }
        footer: Basic.DialogButtonBox {
            Basic.Button {
                objectName: "restartAlertQuit"
                text: prompt.manager ? prompt.manager.restartAlertButton : ""
                Basic.DialogButtonBox.buttonRole: Basic.DialogButtonBox.DestructiveRole
                onClicked: prompt.manager.quitForRestart()
            }
        }
        onClosed: prompt.close()
    }
}
