import QtQuick
import QtQuick.Templates as T
import Sorvana.Ui

// The filled capsule button of the application: white label on `color`; faded grey while
// disabled; grows slightly under the pointer, shrinks while pressed, glows in the premium look.
// `fullWidth` drops the horizontal padding (the caller sizes the button).
T.AbstractButton {
    id: control

    property color color: Theme.appGreen
    property bool fullWidth: false
    readonly property bool hoverShown: enabled && hovered

    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    font.family: Theme.fontFamily
    font.pixelSize: Theme.bodySize

    leftPadding: fullWidth ? 0 : 16
    rightPadding: fullWidth ? 0 : 16
    topPadding: 6
    bottomPadding: 6
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    opacity: !enabled ? 0.6 : pressed ? 0.8 : 1.0
    scale: !enabled ? 1.0 : pressed ? 0.95 : hoverShown ? 1.035 : 1.0
    Behavior on scale { enabled: Look.animate; Spring { response: 0.3; dampingFraction: 0.82 } }
    Behavior on opacity { enabled: Look.animate; Spring { response: 0.3; dampingFraction: 0.82 } }

    Accessible.role: Accessible.Button
    Accessible.name: text

    contentItem: Text {
        text: control.text
        font: control.font
        color: control.enabled ? "white" : Look.alpha(Theme.secondary, 0.6)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    background: Item {
        implicitHeight: 24
        layer.enabled: true
        layer.effect: PremiumGlow {
            glowColor: control.color
            active: control.enabled && Look.premium && control.hoverShown
            glowRadius: 8
            glowOpacity: 0.22
        }
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: control.enabled ? control.color : Look.alpha(Theme.secondary, 0.24)
            layer.enabled: true
            layer.effect: Shadow {
                shadowColor: control.enabled ? Look.alpha(control.color, 0.3) : "transparent"
                shadowRadius: control.hoverShown ? 9 : 4
                offsetY: control.hoverShown ? 3 : 2
                Behavior on shadowRadius { enabled: Look.animate; Spring { response: 0.3; dampingFraction: 0.82 } }
                Behavior on offsetY { enabled: Look.animate; Spring { response: 0.3; dampingFraction: 0.82 } }
            }
        }
    }
}
