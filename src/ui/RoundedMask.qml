import QtQuick
import Qt5Compat.GraphicalEffects
import Sorvana.Ui

// Clips a layered item to a rounded rectangle, for `layer.effect`. Left out (the item drawn
// unclipped) where shader effects are not drawn (LayerEffectHost).
LayerEffectHost {
    id: mask
    property real cornerRadius: 0

    effect: Component {
        OpacityMask {
            source: mask.source
            maskSource: Rectangle {
                width: mask.width
                height: mask.height
                radius: mask.cornerRadius
                visible: false
            }
        }
    }
}
