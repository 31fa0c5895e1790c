import QtQuick
import Sorvana.Ui

// The sidebar's glyph of a known progress: a pie that fills clockwise from the top over a faint
// disc, ringed by a thin line.
Item {
    id: root
    property real progress: 0
    property real size: 15
    property color tint: Theme.appGreen
    property color background: Look.alpha(tint, 0.22)

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.ProgressBar
    Accessible.name: qsTr("progress")
    Accessible.description: SidebarRules.percentText(progress)

    Rectangle {
        anchors.centerIn: parent
        width: root.size
        height: root.size
        radius: width / 2
        color: root.background
    }
    PieSlice {
        objectName: "slice"
        anchors.centerIn: parent
        width: root.size
        height: root.size
        progress: root.progress
        color: root.tint
        rotation: -90
    }
    Rectangle {
        anchors.centerIn: parent
        width: root.size
        height: root.size
        radius: width / 2
        color: "transparent"
        border.width: 1.2
        border.color: Look.alpha(root.tint, 0.65)
    }
}
