import QtQuick
import Sorvana.Ui

// Clips a layered item to a rounded rectangle, for `layer.effect`. Left out (the item drawn
// unclipped) where shader effects are not drawn (LayerEffectHost).
LayerEffectHost {
    id: mask
    property real cornerRadius: 0

    effectDocument: "qrc:/Sorvana/Ui/RoundedMaskEffect.qml"
}
