import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui

// A round symbol button of the storage screen's header (refresh, settings).
Rectangle {
    id: round
    // The storage screen this part belongs to: its colours, view state and model.
    property Item view: null
    property string symbol
    property string help
    signal activated()
    readonly property bool lit: roundHover.hovered
    implicitWidth: 34
    implicitHeight: 34
    radius: 17
    color: view.premium ? view.surface : view.appGreen
    border.width: 1
    border.color: Look.alpha(view.appGreen, lit ? 0.55 : 0.22)
    scale: lit && Look.transitions ? 1.08 : 1.0
    Behavior on scale { enabled: Look.animate; Spring { response: 0.25; dampingFraction: 0.78 } }
    layer.enabled: lit && Look.transitions
    layer.effect: Shadow { shadowColor: Look.alpha(view.appGreen, 0.18); shadowRadius: 8 }
    SymbolIcon { anchors.centerIn: parent; symbol: round.symbol; size: 16; weight: Font.DemiBold; color: view.premium ? view.appGreen : "white" }
    HoverHandler { id: roundHover; cursorShape: Qt.PointingHandCursor }
    PressArea { anchors.fill: parent; onClicked: round.activated() }
    Basic.ToolTip.visible: roundHover.hovered
    Basic.ToolTip.delay: 800
    Basic.ToolTip.text: help
}
