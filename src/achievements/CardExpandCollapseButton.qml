import QtQuick
import Sorvana.Ui

// The round chevron that expands and collapses a card: up in the tint while expanded, down in the
// secondary colour while collapsed; it grows and glows under the pointer only with transitions on.
Item {
    id: root
    property bool isExpanded: true
    property color tint: Theme.appGreen
    property bool enableTransitions: true
    signal toggled(bool expanded)

    readonly property bool glowing: enableTransitions && area.containsMouse
    implicitWidth: 30
    implicitHeight: 30

    SymbolIcon {
        id: chevron
        anchors.centerIn: parent
        symbol: root.isExpanded ? "chevron.up.circle.fill" : "chevron.down.circle.fill"
        size: 22
        color: root.isExpanded ? root.tint : Theme.secondary
        scale: root.glowing ? 1.14 : 1.0
        Behavior on scale { enabled: root.enableTransitions; Spring { response: 0.2; dampingFraction: 0.75 } }
        layer.enabled: glowSwitch.on
        layer.effect: Shadow { shadowColor: Look.alpha(root.tint, 0.35); shadowRadius: 4 }
    }
    // Off only after the hover event: see LayerSwitch.
    LayerSwitch { id: glowSwitch; when: root.glowing }
    PressArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.toggled(!root.isExpanded)
    }
}
