import QtQuick
import QtQuick.Templates as T
import Sorvana.Ui

// The "Don't show this introduction again" check box of the intro card. Pressing it emits
// `toggledTo` with the new value; the owner writes it back into what `isOn` is bound to. The box
// springs between its states at every press, whatever the transitions setting: the tick is the
// answer to the press itself, not a transition of the screen.
T.AbstractButton {
    id: control

    property string title
    property bool isOn: false
    property color tint: Theme.appGreen
    property string appVisual: Look.appVisual
    readonly property bool premiumLook: appVisual === "premium"

    signal toggledTo(bool value)

    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    onClicked: toggledTo(!isOn)
    implicitWidth: box.width + 10 + label.implicitWidth
    implicitHeight: Math.max(box.height, label.implicitHeight)

    Accessible.role: Accessible.CheckBox
    Accessible.name: title
    Accessible.checkable: true
    Accessible.checked: isOn
    Accessible.description: isOn ? qsTr("enabled") : qsTr("disabled")

    contentItem: Item {
        Rectangle {
            id: box
            objectName: "box"
            width: 21
            height: 21
            anchors.verticalCenter: parent.verticalCenter
            radius: 7
            color: control.isOn ? control.tint
                : control.premiumLook ? Look.alpha(Theme.controlBackground, 0.42) : Theme.controlBackground
            border.width: 1
            border.color: control.isOn ? Look.alpha(control.tint, 0.85)
                : control.premiumLook ? Qt.rgba(1, 1, 1, 0.14) : Look.alpha(Theme.secondary, 0.25)
            Behavior on color { enabled: true; ColorAnimation { duration: 430; easing.type: Easing.OutCubic } }
            layer.enabled: true
            layer.effect: PremiumGlow {
                glowColor: control.tint
                active: control.premiumLook && control.isOn
                glowRadius: 9
                glowOpacity: 0.32
            }
            SymbolIcon {
                anchors.centerIn: parent
                symbol: "checkmark"
                size: 11.25
                weight: Font.Bold
                color: "white"
                opacity: control.isOn ? 1 : 0
                scale: control.isOn ? 1 : 0.6
                Behavior on opacity { enabled: true; Spring { response: 0.33; dampingFraction: 0.82 } }
                Behavior on scale { enabled: true; Spring { response: 0.33; dampingFraction: 0.82 } }
            }
        }
        Text {
            id: label
            anchors.left: box.right
            anchors.leftMargin: 10
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: control.title
            wrapMode: Text.WordWrap
            font.family: Theme.fontFamily
            font.pixelSize: 16 // 15.75, to the whole pixel
            font.weight: Font.DemiBold
            color: Theme.secondary
        }
    }
}
