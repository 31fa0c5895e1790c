import QtQuick
import Sorvana.Ui

// Fades the top and/or bottom 3 % of a layered item's height to nothing, for `layer.effect` of
// scrolling content:  layer.enabled: true; layer.effect: EdgeFadeMask { fadeTop: true; fadeBottom: true }
// Left out (the content drawn plain) where shader effects are not drawn (LayerEffectHost).
LayerEffectHost {
    id: mask
    property bool fadeTop: true
    property bool fadeBottom: true
    // Where the fades end and begin, as fractions of the height.
    property real topFadeEnd: 0.03
    property real bottomFadeStart: 0.97

    effectDocument: "qrc:/Sorvana/Ui/EdgeFadeMaskEffect.qml"
}
