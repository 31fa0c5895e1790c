import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Sorvana.Ui

// One button of the mode bar: filled in its colour while selected (glowing in the premium look),
// outlined otherwise; an unselected one lifts under the pointer and casts a shadow in its colour.
T.AbstractButton {
    id: control
    property string title
    property color tint: Theme.appGreen
    property bool selected: false
    property bool premium: true
    property string tooltip
    readonly property bool lifted: hovered && !selected

    hoverEnabled: true
    implicitHeight: 30
    implicitWidth: label.implicitWidth + 28
    opacity: enabled ? 1 : 0.55
    scale: lifted && Look.transitions ? 1.035 : 1
    Behavior on scale { enabled: Look.animate; Spring { response: 0.3; dampingFraction: 0.82 } }
    ToolTip.visible: hovered && tooltip !== ""
    ToolTip.text: tooltip
    ToolTip.delay: 600
    layer.enabled: control.premium && control.selected
    layer.effect: PremiumGlow { glowColor: control.tint; active: control.premium && control.selected; glowRadius: 6; glowOpacity: 0.38 }

    background: Rectangle {
        radius: 6
        color: control.selected ? control.tint : "transparent"
        border.width: 1.5
        border.color: Look.alpha(control.tint, control.selected ? 0 : 0.65)
        layer.enabled: true
        layer.effect: Shadow {
            shadowColor: control.lifted ? Look.alpha(control.tint, 0.3) : "transparent"
            shadowRadius: control.lifted ? 9 : 4
            offsetY: control.lifted ? 3 : 2
        }
    }
    contentItem: Text {
        id: label
        text: control.title
        color: control.selected ? "white" : control.tint
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font { family: Theme.fontFamily; pixelSize: 11; bold: true }
    }
}
