import QtQuick
import Sorvana.Ui

// The glow of the premium look, for `layer.effect`: a shadow centred on the content in `glowColor`
// at `glowOpacity`, drawn only while `active` and the visual effects are on. While inactive it is
// clear and of radius 0, and the item draws itself without it; the item's structure (its layer)
// does not change.
Shadow {
    property color glowColor: "transparent"
    property bool active: false
    property real glowRadius: 0
    property real glowOpacity: 1

    shadowColor: Look.glowColor(glowColor, active, glowOpacity)
    shadowRadius: Look.glowRadius(active, glowRadius)
}
