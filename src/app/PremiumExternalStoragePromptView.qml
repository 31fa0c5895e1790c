import QtQuick
import QtQuick.Layouts
import Sorvana.Ui

// The external-storage prompt in the premium look: a floating card that offers to analyse a
// newly connected drive in the storage screen.
Window {
    id: root

    property QtObject actions: null
    property string volumeName
    property string messageText
    property bool isAnalyzing: false
    readonly property color appGreen: Qt.rgba(0.12, 0.65, 0.25, 1)

    width: 470
    height: 380

    function act(name, argument) {
        if (root.actions)
            root.actions.trigger(name, argument)
    }
    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    color: "transparent"
    title: qsTr("external_storage_detected")

    Rectangle {
        anchors.fill: parent
        radius: 22
        color: Look.alpha(Theme.windowBackground, 0.72)
        border.color: Look.alpha(root.appGreen, 0.32)
        border.width: 1
        clip: true

        VisualEffectView {
            anchors.fill: parent
            material: VisualEffectView.HudWindow
            blendingMode: VisualEffectView.BehindWindow
            fallbackColor: Theme.windowBackground
            opacity: 0.6
        }

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 34
            spacing: 22

            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                width: 78
                height: 78
                radius: 18
                color: Look.alpha(root.appGreen, 0.16)
                SymbolIcon {
                    anchors.centerIn: parent
                    symbol: "externaldrive.badge.checkmark"
                    size: 36
                    weight: Font.DemiBold
                    color: root.appGreen
                }
                layer.enabled: true
                layer.effect: PremiumGlow { glowColor: root.appGreen; active: true; glowRadius: 12; glowOpacity: 0.42 }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 10
                Text {
                    Layout.fillWidth: true
                    text: qsTr("external_storage_detected")
                    horizontalAlignment: Text.AlignHCenter
                    font.family: Theme.fontFamily
                    font.pixelSize: 24
                    font.bold: true
                    color: "white"
                }
                Text {
                    Layout.fillWidth: true
                    text: root.messageText
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    lineHeight: 1.1
                    font.family: Theme.fontFamily
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    color: Theme.secondary
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 14
                ModernButton {
                    Layout.fillWidth: true
                    fullWidth: true
                    topPadding: 11
                    bottomPadding: 11
                    text: qsTr("not_now")
                    font.pixelSize: 15
                    font.bold: true
                    color: Look.alpha(Theme.secondary, 0.55)
                    onClicked: root.act("dismiss")
                }
                ModernButton {
                    id: analyze
                    Layout.fillWidth: true
                    fullWidth: true
                    topPadding: 11
                    bottomPadding: 11
                    enabled: !root.isAnalyzing
                    text: root.isAnalyzing ? qsTr("analyzing_short") : qsTr("analyze")
                    font.pixelSize: 15
                    font.bold: true
                    color: root.appGreen
                    onClicked: {
                        root.isAnalyzing = true
                        root.act("analyze")
                    }
                    PremiumLoadingSpinner {
                        visible: root.isAnalyzing
                        isAnimating: root.isAnalyzing
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.left: parent.left
                        anchors.leftMargin: 14
                        size: 16
                        lineWidth: 2.4
                        tint: root.appGreen
                    }
                }
            }

            PremiumIntroSkipToggle {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 4
                title: qsTr("external_storage_dont_ask_again")
                isOn: AppSettings.monitorExternalStorage.value
                tint: root.appGreen
                onToggledTo: (value) => AppSettings.monitorExternalStorage.value = value
            }
        }
    }
}
