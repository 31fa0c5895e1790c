import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Core
import Sorvana.Ui

// The pill at the end of a tool's selection bar that does the tool's work on the selection (free,
// remove, clean): filled with `tint` while `active` (something is selected), grey otherwise, with
// a spinner before its text while `busy`. Under the pointer it grows a little (where `grows`),
// glows in the premium look and lifts its shadow.
//   ToolPrimaryActionButton { tint: Theme.red; active: hasSelection; text: qsTr("…"); onClicked: … }
Basic.AbstractButton {
    id: root
    property color tint: Theme.appGreen
    property bool active: true
    property bool busy: false
    property bool grows: true
    // What the pill is filled with; a tool whose pill tells more than "something is selected"
    // (a selection that needs a permission) gives its own.
    property color fill: active ? tint : Look.alpha(Theme.secondary, 0.5)
    readonly property bool hot: active && hovered

    hoverEnabled: true
    leftPadding: 24; rightPadding: 24; topPadding: 10; bottomPadding: 10
    scale: hot && grows ? 1.035 : 1
    Behavior on scale { enabled: Look.animate; Spring { response: 0.3; dampingFraction: 0.82 } }

    contentItem: Row {
        spacing: 6
        PremiumLoadingSpinner {
            visible: root.busy
            anchors.verticalCenter: parent.verticalCenter
            size: 16; lineWidth: 2.4; tint: "white"
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            color: "white"
            font.family: Theme.roundedFontFamily
            font.pixelSize: Theme.bodySize
            font.weight: Font.Medium
        }
    }
    background: Item {
        layer.enabled: true
        layer.effect: PremiumGlow { glowColor: root.tint; active: Look.premium && root.hot; glowRadius: 8; glowOpacity: 0.22 }
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: root.fill
            layer.enabled: true
            layer.effect: Shadow {
                shadowColor: root.active ? Look.alpha(root.fill, 0.3) : "transparent"
                shadowRadius: root.hot ? 9 : 4
                offsetY: root.hot ? 3 : 2
            }
        }
    }
}
