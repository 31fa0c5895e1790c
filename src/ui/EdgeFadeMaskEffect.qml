import QtQuick
import Qt5Compat.GraphicalEffects
import Sorvana.Ui

// What an EdgeFadeMask draws while it draws: the layer through a gradient that is clear at the
// faded edges.
OpacityMask {
    required property EdgeFadeMask host

    source: host.source
    maskSource: Rectangle {
        width: host.width
        height: host.height
        visible: false
        gradient: Gradient {
            GradientStop { position: 0.0; color: host.fadeTop ? "transparent" : "black" }
            GradientStop { position: host.fadeTop ? host.topFadeEnd : 0.0; color: "black" }
            GradientStop { position: host.fadeBottom ? host.bottomFadeStart : 1.0; color: "black" }
            GradientStop { position: 1.0; color: host.fadeBottom ? "transparent" : "black" }
        }
    }
}
