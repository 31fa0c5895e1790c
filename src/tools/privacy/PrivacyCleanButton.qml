import QtQuick
import QtQuick.Templates as T
import Sorvana.Ui

// The clean button of the summary bar: "Clean <size>" on the accent, casting its shadow, while
// something is selected, on grey without a selection; under the pointer it lifts, its shadow
// grows and, in the premium look, it glows.
T.AbstractButton {
    id: control
    property bool hasSelection: false
    property color accent: Theme.appGreen
    property bool premium: true
    readonly property bool lifted: hasSelection && hovered

    hoverEnabled: true
    leftPadding: 24; rightPadding: 24; topPadding: 10; bottomPadding: 10
    implicitWidth: label.implicitWidth + leftPadding + rightPadding
    implicitHeight: label.implicitHeight + topPadding + bottomPadding
    scale: lifted && Look.transitions ? 1.035 : 1
    Behavior on scale { enabled: Look.animate; Spring { response: 0.3; dampingFraction: 0.82 } }
    layer.enabled: control.premium && control.lifted
    layer.effect: PremiumGlow { glowColor: control.accent; active: control.premium && control.lifted; glowRadius: 8; glowOpacity: 0.22 }

    background: Rectangle {
        radius: height / 2
        color: control.hasSelection ? control.accent : Look.alpha(Theme.secondary, 0.5)
        layer.enabled: true
        layer.effect: Shadow {
            shadowColor: control.hasSelection ? Look.alpha(control.accent, 0.3) : "transparent"
            shadowRadius: control.lifted ? 9 : 4
            offsetY: control.lifted ? 3 : 2
        }
    }
    contentItem: Text {
        id: label
        text: control.text
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font { family: Theme.roundedFontFamily; pixelSize: Theme.bodySize; weight: Font.Medium }
    }
}
