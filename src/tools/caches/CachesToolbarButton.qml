import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Templates as T
import Sorvana.Ui

// A round button of the caches toolbar: a green symbol on the dark surface in the
// premium look, a white symbol on green in the others, with a green ring that brightens, and a
// small lift, under the pointer.
T.AbstractButton {
    id: control
    property string symbol
    property string tip
    property real symbolSize: 16
    readonly property bool premium: Look.premium
    readonly property color appGreen: Theme.appGreen
    readonly property bool lifted: hovered && Look.transitions

    hoverEnabled: true
    implicitWidth: 34
    implicitHeight: 34
    scale: lifted ? 1.08 : 1
    Behavior on scale { enabled: Look.animate; Spring { response: 0.25; dampingFraction: 0.78 } }
    Accessible.role: Accessible.Button
    Accessible.name: tip
    Basic.ToolTip.visible: hovered && tip.length > 0
    Basic.ToolTip.text: tip
    Basic.ToolTip.delay: 600

    contentItem: Item {
        SymbolIcon {
            anchors.centerIn: parent
            symbol: control.symbol
            size: control.symbolSize
            weight: Font.DemiBold
            color: control.premium ? control.appGreen : "white"
        }
    }
    background: Rectangle {
        radius: width / 2
        color: control.premium ? Theme.premiumGreenSurface : control.appGreen
        border.width: 1
        border.color: Look.alpha(control.appGreen, control.hovered ? 0.55 : 0.22)
        layer.enabled: true
        layer.effect: Shadow {
            shadowColor: control.lifted ? Look.alpha(control.appGreen, 0.18) : "transparent"
            shadowRadius: 8
        }
    }
}
