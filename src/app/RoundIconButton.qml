import QtQuick
import QtQuick.Controls
import Sorvana.Ui

// A symbol in a filled circle that acts as a button (the scan panel's open and abort buttons).
Rectangle {
    id: root
    property string symbol
    property real diameter: 28
    property real iconSize: 12
    property color iconColor: Theme.primary
    property color fill: Qt.rgba(1, 1, 1, 0.08)
    property string tooltip
    signal clicked()

    implicitWidth: diameter
    implicitHeight: diameter
    radius: diameter / 2
    color: fill

    SymbolIcon {
        anchors.centerIn: parent
        symbol: root.symbol
        size: root.iconSize
        weight: Font.Bold
        color: root.iconColor
    }
    PressArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
    ToolTip.visible: tooltip !== "" && area.containsMouse
    ToolTip.text: tooltip
    ToolTip.delay: 600
}
