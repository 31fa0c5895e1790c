import QtQuick
import Qt5Compat.GraphicalEffects
import Sorvana.Ui

// Fades the top and/or bottom 3 % of a layered item's height to nothing, for `layer.effect` of
// scrolling content:  layer.enabled: true; layer.effect: EdgeFadeMask { fadeTop: true; fadeBottom: true }
// Left out (the content drawn plain) where shader effects are not drawn (LayerEffectHost).
LayerEffectHost {
    id: mask
    property bool fadeTop: true
    property bool fadeBottom: true

    effect: Component {
        OpacityMask {
            source: mask.source
            maskSource: Rectangle {
                width: mask.width
                height: mask.height
                visible: false
                gradient: Gradient {
                    GradientStop { position: 0.0; color: mask.fadeTop ? "transparent" : "black" }
                    GradientStop { position: mask.fadeTop ? 0.03 : 0.0; color: "black" }
                    GradientStop { position: mask.fadeBottom ? 0.97 : 1.0; color: "black" }
                    GradientStop { position: 1.0; color: mask.fadeBottom ? "transparent" : "black" }
                }
            }
        }
    }
}
