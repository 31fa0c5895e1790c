import QtQuick
import Sorvana.Core
import Sorvana.Ui

// The line under a tool's header: in the premium look a band of the tool's colour that fades out
// at both ends, in the others a thin plain line (`plainColor`, at `plainOpacity`).
//   ToolHeaderDivider { width: parent.width; accent: view.appGreen }
Item {
    id: root
    property color accent: Theme.appGreen
    property color plainColor: Look.alpha(Theme.secondary, 0.55 * 0.4)
    property real plainOpacity: 1
    readonly property bool premium: Look.premium

    implicitHeight: 1

    Rectangle {
        anchors.fill: parent
        visible: root.premium
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: "transparent" }
            GradientStop { position: 0.25; color: Look.alpha(root.accent, 0.6) }
            GradientStop { position: 0.5; color: Look.alpha(root.accent, 0.75) }
            GradientStop { position: 0.75; color: Look.alpha(root.accent, 0.6) }
            GradientStop { position: 1.0; color: "transparent" }
        }
    }
    Rectangle { anchors.fill: parent; visible: !root.premium; color: root.plainColor; opacity: root.plainOpacity }
}
