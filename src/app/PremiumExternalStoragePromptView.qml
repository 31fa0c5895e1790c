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

    width: frame.implicitWidth
    height: frame.implicitHeight

    function act(name, argument) {
        if (root.actions)
            root.actions.trigger(name, argument)
    }
    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    color: frame.windowColor
    title: qsTr("external_storage_detected")

    FloatingCardFrame {
        id: frame
        anchors.fill: parent
        cardWidth: 470
        cardHeight: 380
        cardColor: Theme.windowBackground
        shadowColor: Qt.rgba(0, 0, 0, 0.35)
        shadowOffsetY: 14

        // The card's ground, clipped to its rounded shape: the window colour at 0.72 under the
        // material, and the green outline over both.
        Item {
            anchors.fill: parent
            layer.enabled: true
            layer.effect: RoundedMask { cornerRadius: 22 }
            Rectangle {
                anchors.fill: parent
                radius: 22
                color: Look.alpha(Theme.windowBackground, 0.72)
            }
            VisualEffectView {
                anchors.fill: parent
                material: VisualEffectView.HudWindow
                blendingMode: VisualEffectView.BehindWindow
                fallbackColor: Theme.windowBackground
                opacity: 0.6
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: 22
            color: "transparent"
            border.color: Look.alpha(root.appGreen, 0.32)
            border.width: 1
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
                    // The label: while analysing, the spinner and then the text, centred together.
                    contentItem: Item {
                        implicitWidth: analyzeRow.implicitWidth
                        implicitHeight: analyzeRow.implicitHeight
                        Row {
                            id: analyzeRow
                            anchors.centerIn: parent
                            spacing: 8
                            PremiumLoadingSpinner {
                                anchors.verticalCenter: parent.verticalCenter
                                visible: root.isAnalyzing
                                isAnimating: root.isAnalyzing
                                size: 16
                                lineWidth: 2.4
                                tint: root.appGreen
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: analyze.text
                                font: analyze.font
                                color: analyze.enabled ? "white" : Look.alpha(Theme.secondary, 0.6)
                            }
                        }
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
