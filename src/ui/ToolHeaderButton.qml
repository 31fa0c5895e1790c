import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui

// One of the round buttons that end a tool's header or toolbar (suggestion, rescan, settings): a
// 34-point circle with the symbol, green on the raised surface in the premium look and white on
// green in the others; under the pointer its ring brightens and, with transitions on, it grows a
// little and casts a green shadow.
//   ToolHeaderButton { symbol: "arrow.triangle.2.circlepath"; tip: qsTr("rescan"); onClicked: … }
Basic.AbstractButton {
    id: root
    property string symbol
    property real symbolSize: 16
    property string tip
    readonly property color appGreen: Theme.appGreen
    readonly property bool premium: Look.premium
    readonly property bool lifted: hovered && Look.transitions

    width: 34
    height: 34
    hoverEnabled: true
    padding: 0
    scale: lifted ? 1.08 : 1
    Behavior on scale { enabled: Look.animate; Spring { response: 0.25; dampingFraction: 0.78 } }
    Accessible.name: tip
    Basic.ToolTip.visible: hovered && tip.length > 0
    Basic.ToolTip.text: tip
    Basic.ToolTip.delay: 500

    background: Rectangle {
        radius: width / 2
        color: root.premium ? Theme.premiumGreenSurface : root.appGreen
        border.width: 1
        border.color: Look.alpha(root.appGreen, root.hovered ? 0.55 : 0.22)
        layer.enabled: true
        layer.effect: Shadow { shadowColor: root.lifted ? Look.alpha(root.appGreen, 0.18) : "transparent"; shadowRadius: 8 }
    }
    contentItem: SymbolIcon {
        symbol: root.symbol
        size: root.symbolSize
        weight: Font.DemiBold
        color: root.premium ? root.appGreen : "white"
    }
}
