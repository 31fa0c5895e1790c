import QtQuick
import Sorvana.Ui

// A soft shadow (or, with no offset, a glow) around an item's content, for `layer.effect`.
// `radius` is the blur radius in points as the look describes it; a clear colour or radius 0
// draws nothing, and then the item is drawn without the effect at all; so it is where shader
// effects are not drawn (LayerEffectHost).
LayerEffectHost {
    id: shadow
    property color shadowColor: "transparent"
    property real shadowRadius: 0
    property real offsetX: 0
    property real offsetY: 0

    idle: shadowColor.a <= 0 || (shadowRadius <= 0 && offsetX === 0 && offsetY === 0)
    effectDocument: "qrc:/Sorvana/Ui/ShadowEffect.qml"
}
