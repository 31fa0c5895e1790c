import QtQuick
import Sorvana.Ui
import Sorvana.Tools.Shredder

// The drop zone's select control.
Item {
    property Item screen: null // the ShredderView (a component in its own file does not see its ids)
    id: control
    property string label
    signal activated()
    readonly property bool hovered: hover.hovered
    // Hover effects are drawn only with transitions on: the lift and its green shadow in both
    // looks, and in the glass look a green glow around them.
    readonly property bool hoverShown: hovered && screen.transitions
    implicitWidth: labelText.implicitWidth + 32
    implicitHeight: labelText.implicitHeight + 16
    scale: hoverShown ? 1.035 : 1
    Behavior on scale { enabled: screen.transitions; Spring { response: 0.3; dampingFraction: 0.82 } }
    onHoveredChanged: screen.isSelectFilesHovered = hovered
    Item {
        anchors.fill: parent
        layer.enabled: control.hoverShown && screen.premium
        layer.effect: PremiumGlow { glowColor: screen.appGreen; active: control.hoverShown && screen.premium; glowRadius: 8; glowOpacity: 0.22 }
        Rectangle {
            anchors.fill: parent
            radius: 8
            color: screen.premium ? Look.alpha(screen.raisedSurface, 0.8) : Look.alpha(Theme.primary, 0.06)
            layer.enabled: control.hoverShown
            layer.effect: Shadow { shadowColor: Look.alpha(screen.appGreen, 0.3); shadowRadius: 9; offsetY: 3 }
        }
    }
    Text {
        id: labelText
        anchors.centerIn: parent
        text: control.label
        font.family: Theme.fontFamily
        font.pixelSize: Theme.subheadlineSize
        color: Theme.primary
    }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    PressArea { anchors.fill: parent; onClicked: control.activated() }
    Accessible.role: Accessible.Button
    Accessible.name: label
}
