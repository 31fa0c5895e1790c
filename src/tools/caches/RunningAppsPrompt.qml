import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui

// The prompt after a scan that found caches of open applications: their names, the choice to
// quit them always, Ignore (Escape) and Force Quit and Rescan (Return).
Rectangle {
    id: prompt
    property var appNames: []
    property string message
    property bool forceCloseAlways: false
    signal forceCloseAlwaysToggled(bool on)
    signal ignore()
    signal forceClose()

    readonly property color appGreen: Theme.appGreen
    readonly property color forceQuitOrange: Qt.rgba(0.85, 0.40, 0.00, 1)

    // The popup that holds it takes its size from these.
    implicitWidth: 440
    implicitHeight: content.implicitHeight + 48
    radius: 18
    color: Theme.premiumGreenSurface
    border.width: 1
    border.color: Qt.rgba(1, 1, 1, 0.18)
    focus: true
    Keys.onEscapePressed: prompt.ignore()
    Keys.onReturnPressed: prompt.forceClose()
    Keys.onEnterPressed: prompt.forceClose()
    // From the top-leading corner to the bottom-trailing one, inside the border.
    DiagonalFill {
        anchors.fill: parent
        anchors.margins: 1
        radius: parent.radius - 1
        GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0.05) }
        GradientStop { position: 0.5; color: "transparent" }
        GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.14) }
    }
    layer.enabled: true
    layer.effect: Shadow { shadowColor: Qt.rgba(0, 0, 0, 0.32); shadowRadius: 18; offsetY: 8 }

    Column {
        id: content
        x: 24; y: 24
        width: parent.width - 48
        spacing: 18

        Row {
            spacing: 10
            SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "exclamationmark.triangle.fill"; size: Theme.title2Size; color: Theme.orange }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("cache_running_apps_title")
                color: Theme.primary
                font.family: Theme.fontFamily; font.pixelSize: Theme.title3Size; font.weight: Font.DemiBold
            }
        }
        Text {
            objectName: "promptMessage"
            width: parent.width
            wrapMode: Text.WordWrap
            text: prompt.message
            color: Theme.secondary
            font.family: Theme.fontFamily; font.pixelSize: Theme.bodySize
        }
        Column {
            objectName: "promptApps"
            spacing: 6
            Repeater {
                model: prompt.appNames
                // One row a name, the name with the application symbol.
                delegate: Row {
                    required property string modelData
                    spacing: 6
                    SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "app.fill"; size: 13; color: Theme.primary }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData
                        color: Theme.primary
                        font.family: Theme.fontFamily; font.pixelSize: Theme.bodySize
                    }
                }
            }
        }
        // The square checkbox: the symbol and its label flip it alike.
        Basic.AbstractButton {
            id: always
            objectName: "promptAlways"
            checkable: true
            checked: prompt.forceCloseAlways
            onToggled: prompt.forceCloseAlwaysToggled(checked)
            contentItem: Row {
                spacing: 8
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: always.checked ? "checkmark.square.fill" : "square"
                    size: 16; weight: Font.DemiBold
                    color: always.checked ? prompt.appGreen : Theme.secondary
                    layer.enabled: always.checked && Look.premium
                    layer.effect: PremiumGlow { glowColor: prompt.appGreen; active: always.checked && Look.premium; glowRadius: 7; glowOpacity: 0.35 }
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("cache_force_close_always")
                    color: Theme.primary
                    font.family: Theme.fontFamily; font.pixelSize: Theme.bodySize
                }
            }
        }
        Row {
            anchors.right: parent.right
            spacing: 10
            ModernButton {
                objectName: "promptIgnore"
                text: qsTr("cache_force_close_ignore")
                color: Qt.rgba(1, 1, 1, 0.26)
                onClicked: prompt.ignore()
            }
            ModernButton {
                objectName: "promptForceQuit"
                text: qsTr("cache_force_close_now")
                color: prompt.forceQuitOrange
                onClicked: prompt.forceClose()
            }
        }
    }
}
