import QtQuick
import QtQuick.Templates as T
import Sorvana.Ui

// The small capsule of a secondary action beside a tool's main button (Deselect All): an
// optional symbol and a short title, green on a dark gradient with a faint green border in the
// premium look, the primary colour on a faint grey fill in the others. Under the pointer it grows
// a little and casts a shadow (and, premium, a glow); disabled it fades to 0.45 and turns grey.
//   PremiumSecondaryActionButton { text: qsTr("deselect_all"); symbol: "xmark.circle"; onClicked: ... }
// Disable it (or a container around it) with `enabled`.
T.AbstractButton {
    id: control

    // A symbol name; none when empty. (A button's own `icon` is Qt's icon group.)
    property string symbol
    property string appVisual: Look.appVisual
    readonly property bool premium: appVisual === "premium"
    readonly property bool isHovered: hovered
    // Only an enabled button answers the pointer.
    readonly property bool hot: isHovered && enabled
    readonly property color appGreen: Theme.appGreen

    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    leftPadding: premium ? 14 : 8
    rightPadding: premium ? 14 : 8
    topPadding: premium ? 8 : 4
    bottomPadding: premium ? 8 : 4
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    opacity: enabled ? 1 : 0.45
    scale: hot ? 1.035 : 1
    Behavior on opacity { enabled: Look.animate; NumberAnimation { duration: 180; easing.type: Easing.InOutQuad } }
    Behavior on scale { enabled: Look.animate; Spring { response: 0.3; dampingFraction: 0.82 } }

    Accessible.role: Accessible.Button
    Accessible.name: text

    readonly property color labelColor: !enabled ? Theme.secondary : premium ? appGreen : Theme.primary

    contentItem: Row {
        spacing: 7
        SymbolIcon {
            objectName: "secondaryActionSymbol"
            visible: control.symbol.length > 0
            anchors.verticalCenter: parent.verticalCenter
            symbol: control.symbol
            size: 13
            weight: Font.Bold
            color: control.labelColor
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            font.family: Theme.roundedFontFamily
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: control.labelColor
        }
    }

    background: Item {
        implicitHeight: 24
        layer.enabled: true
        layer.effect: PremiumGlow {
            glowColor: control.appGreen
            active: control.premium && control.hot
            glowRadius: 8
            glowOpacity: 0.22
        }
        Rectangle {
            id: capsule
            objectName: "secondaryActionCapsule"
            anchors.fill: parent
            radius: height / 2
            layer.enabled: true
            layer.effect: Shadow {
                shadowColor: control.premium ? Look.alpha(control.appGreen, 0.18) : Qt.rgba(0, 0, 0, 0.08)
                shadowRadius: control.hot ? 9 : 0
                offsetY: control.hot ? 3 : 0
                Behavior on shadowRadius { enabled: Look.animate; Spring { response: 0.3; dampingFraction: 0.82 } }
                Behavior on offsetY { enabled: Look.animate; Spring { response: 0.3; dampingFraction: 0.82 } }
            }
            color: control.premium ? "transparent" : Look.alpha(Theme.secondary, control.hot ? 0.16 : 0.08)
            border.width: control.premium ? 1 : 0
            border.color: !control.enabled ? Look.alpha(Theme.secondary, 0.12)
                        : Look.alpha(control.appGreen, control.isHovered ? 0.48 : 0.24)
            Behavior on color { enabled: Look.animate; ColorAnimation { duration: 180 } }
            // Premium: a gradient from the raised surface at the top-leading corner to the
            // surface at the bottom-trailing one, inside the border.
            DiagonalFill {
                visible: control.premium
                anchors.fill: parent
                anchors.margins: capsule.border.width
                radius: height / 2
                GradientStop { position: 0; color: Look.alpha(Theme.premiumGreenRaised, control.hot ? 1 : 0.92) }
                GradientStop { position: 1; color: Look.alpha(Theme.premiumGreenSurface, control.hot ? 0.96 : 0.72) }
            }
        }
    }
}
