import QtQuick
import QtQuick.Layouts
import Sorvana.Ui

// The drop confirmation: a floating card that says what will happen to the dropped items and
// offers the actions of the drop's kind. Pressing an action disables every button.
Window {
    id: root

    property QtObject actions: null
    property string kind: "permanentDelete"
    property string symbol: "trash.slash.fill"
    property string titleText
    property string messageText
    property string sizeLine
    property var buttons: []
    property bool isWorking: false
    // The card's size; the window adds the room of its shadow.
    property real cardWidth: 520
    property real cardHeight: 360

    readonly property color tint: Qt.rgba(0.12, 0.55, 0.68, 1)
    readonly property color cardBackground: Qt.rgba(0.05, 0.11, 0.14, 0.98)


    function act(name, argument) {
        if (root.actions)
            root.actions.trigger(name, argument)
    }
    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    color: frame.windowColor
    title: titleText
    width: frame.implicitWidth
    height: frame.implicitHeight

    // Tab walks the actions, Return or Space presses the focused one, with the ring around it.
    KeyboardFocus {
        id: keyboardFocus
        window: root
    }
    FocusRing {
        keys: keyboardFocus
    }

    function buttonColor(id) {
        if (id === "deletePermanently")
            return Theme.red
        if (id === "ejectOnly")
            return Theme.orange
        return root.tint
    }

    FloatingCardFrame {
        id: frame
        anchors.fill: parent
        cardColor: root.cardBackground
        cardWidth: root.cardWidth
        cardHeight: root.cardHeight

        Rectangle {
            id: card
            anchors.fill: parent
            radius: 22
            color: root.cardBackground
            border.color: Look.alpha(root.tint, 0.34)
            border.width: 1

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 34
                spacing: 20

                SymbolIcon {
                    Layout.alignment: Qt.AlignHCenter
                    symbol: root.symbol
                    size: 42
                    weight: Font.DemiBold
                    color: root.tint
                    layer.enabled: true
                    layer.effect: PremiumGlow { glowColor: root.tint; active: true; glowRadius: 12; glowOpacity: 0.4 }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Text {
                        Layout.fillWidth: true
                        text: root.titleText
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        font.family: Theme.roundedFontFamily
                        font.pixelSize: 23
                        font.bold: true
                        color: "white"
                    }
                    Text {
                        Layout.fillWidth: true
                        text: root.messageText
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        font.family: Theme.fontFamily
                        font.pixelSize: 15
                        font.weight: Font.Medium
                        color: Theme.secondary
                    }
                }

                Text {
                    Layout.fillWidth: true
                    visible: root.kind === "permanentDelete"
                    text: root.sizeLine
                    horizontalAlignment: Text.AlignHCenter
                    font.family: Theme.roundedFontFamily
                    font.pixelSize: Theme.headlineSize
                    font.weight: Font.DemiBold
                    color: root.tint
                }

                Item { Layout.fillHeight: true }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    enabled: !root.isWorking

                    // The buttons share the row equally.
                    CapsuleButton {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        text: qsTr("manager_drop_cancel")
                        fill: Theme.secondary
                        onClicked: root.act("cancel")
                    }
                    Repeater {
                        model: root.buttons
                        delegate: CapsuleButton {
                            required property var modelData
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            text: modelData.title
                            fill: root.buttonColor(modelData.id)
                            onClicked: {
                                root.isWorking = true
                                root.act("confirm", modelData.id)
                            }
                        }
                    }
                }
            }
        }
    }
}
