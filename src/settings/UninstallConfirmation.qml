import QtQuick
import Sorvana.Ui
import Sorvana.Settings

// The uninstall confirmation over the whole settings screen: a dimmed backdrop and a panel with
// the warning (for a program installed for the whole machine, that it goes for every user), Cancel
// and Uninstall. The backdrop, Cancel and Escape close it; Uninstall closes
// it and starts the uninstaller once. What follows (the authentication, the program ending, or
// what stayed) comes from the uninstaller. Removing the program is not undone: Uninstall is not the
// default, Cancel has the focus as the panel shows and Return never presses Uninstall (a click or
// Space does).
SheetLayer {
    id: overlay
    objectName: "uninstallConfirmation"
    property Item screen: null
    readonly property bool shown: screen ? screen.showingUninstallPopup : false
    readonly property QtObject uninstaller: SelfUninstallManager
    readonly property color confirmFill: Qt.rgba(0.85, 0.22, 0.22, 1)

    function close() {
        if (screen)
            Look.withTransitionPreference(() => overlay.screen.showingUninstallPopup = false)
    }
    function confirm() {
        close()
        overlay.uninstaller.uninstall()
    }

    z: 200
    visible: opacity > 0
    enabled: shown
    opacity: shown ? 1 : 0
    holds: shown
    dimColor: Qt.rgba(0, 0, 0, 0.55)
    backdropName: "uninstallBackdrop"
    onBackdropClicked: overlay.close()
    // It opens in 0.22 s and closes in 0.2 s.
    Behavior on opacity { enabled: Look.animate; NumberAnimation { duration: overlay.shown ? 220 : 200; easing.type: Easing.InOutQuad } }

    // Escape closes it, like Cancel, wherever the keyboard focus is in the window.
    Shortcut {
        sequence: "Escape"
        enabled: overlay.shown
        onActivated: overlay.close()
    }

    Item {
        id: panel
        objectName: "uninstallPanel"
        anchors.centerIn: parent
        width: 360
        height: content.implicitHeight + 48
        scale: overlay.shown ? 1 : 0.94
        Behavior on scale { enabled: Look.animate; NumberAnimation { duration: overlay.shown ? 220 : 200; easing.type: Easing.InOutQuad } }

        Rectangle {
            anchors.fill: parent
            radius: 16
            color: Theme.premiumGreenSurface
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.12)
            layer.enabled: true
            layer.effect: Shadow { shadowColor: Qt.rgba(0, 0, 0, 0.4); shadowRadius: 24; offsetY: 10 }
        }
        // A click on the panel outside its buttons does nothing.
        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }

        Column {
            id: content
            x: 24
            y: 24
            width: parent.width - 48
            spacing: 16

            Item {
                width: parent.width
                height: 56 + 4
                Rectangle {
                    y: 4
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 56
                    height: 56
                    radius: 28
                    color: Look.alpha(Theme.orange, 0.15)
                    SymbolIcon {
                        anchors.centerIn: parent
                        symbol: "exclamationmark.triangle.fill"
                        size: 28
                        weight: Font.Bold
                        color: Theme.orange
                    }
                }
            }
            Column {
                width: parent.width
                spacing: 8
                Text {
                    objectName: "uninstallWarningTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("uninstall_warning_title")
                    wrapMode: Text.WordWrap
                    color: Theme.primary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.title2Size
                    font.bold: true
                }
                Text {
                    objectName: "uninstallWarningDescription"
                    x: 8
                    width: parent.width - 16
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("uninstall_warning_desc")
                    wrapMode: Text.WordWrap
                    color: Theme.secondary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.subheadlineSize
                }
                // A program installed for the whole machine goes for every user of it.
                Text {
                    objectName: "uninstallForEveryUser"
                    x: 8
                    width: parent.width - 16
                    visible: overlay.uninstaller.removesForEveryUser
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("uninstall_warning_all_users")
                    wrapMode: Text.WordWrap
                    color: Theme.orange
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.subheadlineSize
                    font.weight: Font.Medium
                }
            }
            Row {
                id: buttons
                width: parent.width
                spacing: 12
                topPadding: 6
                readonly property real buttonWidth: (width - spacing) / 2

                Item {
                    id: cancelButton
                    objectName: "uninstallCancelButton"
                    readonly property bool hovered: cancelHover.hovered
                    width: buttons.buttonWidth
                    height: cancelText.implicitHeight + 18
                    scale: hovered ? 1.02 : 1
                    Behavior on scale { enabled: Look.animate; NumberAnimation { duration: 150; easing.type: Easing.InOutQuad } }
                    Rectangle {
                        anchors.fill: parent
                        radius: 10
                        color: Qt.rgba(1, 1, 1, cancelButton.hovered ? 0.16 : 0.08)
                        border.width: 1
                        border.color: Qt.rgba(1, 1, 1, cancelButton.hovered ? 0.25 : 0.12)
                        // The fill and border follow the pointer over the scale's 0.15 s.
                        Behavior on color { enabled: Look.animate; ColorAnimation { duration: 150; easing.type: Easing.InOutQuad } }
                        Behavior on border.color { enabled: Look.animate; ColorAnimation { duration: 150; easing.type: Easing.InOutQuad } }
                    }
                    Text {
                        id: cancelText
                        anchors.centerIn: parent
                        width: parent.width - 8
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        text: qsTr("uninstall_cancel_button")
                        color: Theme.primary
                        font.family: Theme.fontFamily
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                    }
                    HoverHandler { id: cancelHover; cursorShape: Qt.PointingHandCursor }
                    PressArea { anchors.fill: parent; Accessible.name: cancelText.text; onClicked: overlay.close() }
                }
                Item {
                    id: confirmButton
                    objectName: "uninstallConfirmButton"
                    readonly property bool hovered: confirmHover.hovered
                    width: buttons.buttonWidth
                    height: confirmText.implicitHeight + 18
                    scale: hovered ? 1.02 : 1
                    Behavior on scale { enabled: Look.animate; NumberAnimation { duration: 150; easing.type: Easing.InOutQuad } }
                    Rectangle {
                        anchors.fill: parent
                        radius: 10
                        color: overlay.confirmFill
                        border.width: 1.5
                        border.color: confirmButton.hovered ? Theme.orange : Qt.rgba(Theme.orange.r, Theme.orange.g, Theme.orange.b, 0)
                        Behavior on border.color { enabled: Look.animate; ColorAnimation { duration: 150; easing.type: Easing.InOutQuad } }
                        layer.enabled: Look.visualEffects
                        layer.effect: PremiumGlow { glowColor: Theme.orange; active: confirmButton.hovered; glowRadius: 14; glowOpacity: 0.75 }
                    }
                    Text {
                        id: confirmText
                        anchors.centerIn: parent
                        width: parent.width - 8
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        text: qsTr("uninstall_confirm_button")
                        color: "white"
                        font.family: Theme.fontFamily
                        font.pixelSize: 13
                        font.bold: true
                    }
                    HoverHandler { id: confirmHover; cursorShape: Qt.PointingHandCursor }
                    PressArea { id: confirmPress; anchors.fill: parent; KeyboardFocus.pressedByReturn: false; Accessible.name: confirmText.text; onClicked: overlay.confirm() }
                }
            }
        }
    }
}
