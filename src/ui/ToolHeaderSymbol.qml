import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Core
import Sorvana.Ui

// A tool's 48-point symbol at the start of its header, which leads back to the intro: it says so
// under the pointer and a click asks for the intro (`introRequested`). In the premium look a
// glowing copy lies behind it, so the symbol itself shows wherever effects cannot be drawn.
//   ToolHeaderSymbol { symbol: "memorychip"; color: view.appGreen; onIntroRequested: view.forceIntro = true }
SymbolIcon {
    id: root
    readonly property bool premium: Look.premium
    signal introRequested()

    size: 48

    SymbolIcon {
        z: -1
        anchors.fill: parent
        visible: root.premium
        symbol: root.symbol
        size: root.size
        color: root.color
        layer.enabled: root.premium
        layer.effect: PremiumGlow { glowColor: root.color; active: root.premium; glowRadius: 13; glowOpacity: 0.5 }
    }
    PressArea { anchors.fill: parent; onClicked: root.introRequested() }
    HoverHandler { id: iconHover }
    Basic.ToolTip.visible: iconHover.hovered
    Basic.ToolTip.text: qsTr("show_intro")
}
