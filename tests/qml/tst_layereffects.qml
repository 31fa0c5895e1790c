import QtQuick
import QtTest
import Sorvana.Ui

// The shared layer effects under Qt Quick's software renderer (the tests' offscreen platform has
// no OpenGL): each effect is left out and its layered item is drawn as it would be without the
// layer. A layered item whose effect the renderer could not draw used to vanish whole.
Item {
    id: scene
    width: 600
    height: 200

    Component {
        id: shadowed
        Rectangle {
            width: 80; height: 80; color: "#d03020"
            layer.enabled: true
            layer.effect: Shadow { shadowColor: Qt.rgba(0, 0, 0, 0.5); shadowRadius: 6; offsetY: 2 }
        }
    }
    Component {
        id: glowing
        Rectangle {
            width: 80; height: 80; color: "#20a040"
            layer.enabled: true
            layer.effect: PremiumGlow { glowColor: "white"; active: true; glowRadius: 8; glowOpacity: 0.5 }
        }
    }
    Component {
        id: faded
        Rectangle {
            width: 80; height: 80; color: "#2040c0"
            layer.enabled: true
            layer.effect: EdgeFadeMask { fadeTop: true; fadeBottom: true }
        }
    }
    Component {
        id: rounded
        Rectangle {
            width: 80; height: 80; color: "#c0a020"
            layer.enabled: true
            layer.effect: RoundedMask { cornerRadius: 20 }
        }
    }

    TestCase {
        name: "LayerEffects"
        when: windowShown

        function test_aLayeredItemIsDrawnWithItsEffectLeftOut_data() {
            return [
                { tag: "shadow", component: shadowed, colour: "#d03020" },
                { tag: "glow", component: glowing, colour: "#20a040" },
                { tag: "edge fade", component: faded, colour: "#2040c0" },
                // Left out, the mask no longer rounds the corners either.
                { tag: "rounded mask", component: rounded, colour: "#c0a020" },
            ]
        }
        function test_aLayeredItemIsDrawnWithItsEffectLeftOut(data) {
            compare(GraphicsInfo.api, GraphicsInfo.Software)
            const item = createTemporaryObject(data.component, scene, { x: 100, y: 60 })
            verify(item)
            waitForRendering(scene)
            const shot = grabImage(scene)
            for (const p of [[140, 100], [101, 61], [179, 139]])
                verify(Qt.colorEqual(shot.pixel(p[0], p[1]), data.colour), data.tag + " at " + p + ": " + shot.pixel(p[0], p[1]))
            // Outside the item nothing was drawn: no stray copy of the layer.
            verify(Qt.colorEqual(shot.pixel(300, 100), "#ffffff") || shot.pixel(300, 100).a === 0)
        }

        // The layer stays the item's own: switched off and on again, the item still draws.
        function test_theItemStillDrawsAfterItsLayerComesBack() {
            const item = createTemporaryObject(shadowed, scene, { x: 100, y: 60 })
            item.layer.enabled = false
            waitForRendering(scene)
            item.layer.enabled = true
            waitForRendering(scene)
            verify(Qt.colorEqual(grabImage(scene).pixel(140, 100), "#d03020"))
        }
    }
}
