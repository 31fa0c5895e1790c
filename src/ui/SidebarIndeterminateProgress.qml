import QtQuick
import Sorvana.Ui

// The sidebar's glyph of a progress without a value: the shared spinner at the glyph's size.
Item {
    id: root
    property real size: 15
    property color tint: Theme.appGreen
    property color background: Look.alpha(tint, 0.22)   // carried, not drawn
    implicitWidth: size
    implicitHeight: size
    PremiumLoadingSpinner {
        anchors.centerIn: parent
        size: root.size
        lineWidth: 0.15 * root.size
        tint: root.tint
        appVisual: "premium"
    }
}
