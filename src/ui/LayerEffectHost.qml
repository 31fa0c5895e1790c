import QtQuick

// The root of the shared layer effects (`layer.effect: Shadow { ... }` and the masks). The effect
// is made only while it draws something and the scene graph can draw it; otherwise the layered
// item draws itself as it would without the layer, and the layer's picture is never asked for,
// so it is never rendered. That is the case
//  - under the software renderer, which draws no shader effects: there the effect is left out
//    (a layered item given an effect the renderer cannot draw would vanish whole);
//  - while the effect is idle, such as a glow or shadow whose colour is clear: an idle sidebar
//    row then costs no off-screen picture and no blur passes.
Item {
    id: host

    // The layer's texture, set by the layer.
    property var source: null
    // The effect over `source`, filling the host.
    property Component effect: null
    // True while the effect would add nothing to the item (a clear shadow, say).
    property bool idle: false

    readonly property bool softwareRenderer: GraphicsInfo.api === GraphicsInfo.Software
    // Unknown until the host is in a window: nothing is decided (or drawn) before then.
    readonly property bool placed: GraphicsInfo.api !== GraphicsInfo.Unknown
    readonly property bool drawsEffect: placed && !softwareRenderer && !idle && effect !== null

    Loader {
        anchors.fill: parent
        active: host.drawsEffect
        sourceComponent: host.effect
    }
    // The layer hides the item it takes its picture of; without the effect the item shows itself.
    Binding {
        target: host.source
        property: "hideSource"
        value: false
        when: host.source !== null && host.placed && !host.drawsEffect
    }
}
