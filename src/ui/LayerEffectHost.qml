import QtQuick
import Sorvana.Ui

// The root of the shared layer effects (`layer.effect: Shadow { ... }` and the masks). The effect
// is made only while it draws something and the scene graph can draw it; otherwise the layered
// item draws itself as it would without the layer, and the layer's picture is never asked for,
// so it is never rendered. That is the case
//  - under the software renderer, which draws no shader effects: there the effect is left out
//    (a layered item given an effect the renderer cannot draw would vanish whole);
//  - while the effect is idle, such as a glow or shadow whose colour is clear: an idle sidebar
//    row then costs no off-screen picture and no blur passes.
// The effect is a document of its own, made by address over this host (its `host` property), so
// a window whose effects are all left out or idle never reads the effects' types.
Item {
    id: host

    // The layer's texture, set by the layer.
    property var source: null
    // The effect's document: an item over `source` that fills the host and reads its settings
    // from `host` ("qrc:/Sorvana/Ui/ShadowEffect.qml").
    property url effectDocument
    // True while the effect would add nothing to the item (a clear shadow, say).
    property bool idle: false

    readonly property bool softwareRenderer: GraphicsInfo.api === GraphicsInfo.Software
    // Unknown until the host is in a window: nothing is decided (or drawn) before then.
    readonly property bool placed: GraphicsInfo.api !== GraphicsInfo.Unknown
    readonly property bool drawsEffect: placed && !softwareRenderer && !idle && effectDocument.toString() !== ""

    DocumentLoader {
        objectName: "layerEffect"
        anchors.fill: parent
        shown: host.drawsEffect
        document: host.effectDocument
        properties: ({ host: host })
    }
    // The layer hides the item it takes its picture of; without the effect the item shows itself.
    Binding {
        target: host.source
        property: "hideSource"
        value: false
        when: host.source !== null && host.placed && !host.drawsEffect
    }
}
