import QtQuick
import QtTest
import Sorvana.Ui
import Sorvana.Notices

// The bottom pills' swinging glow under the software renderer (the tests' offscreen platform),
// which does not draw the glow: the swing must not run there, since it would only wake the
// program sixty times a second while the pill is on the start screen.
Item {
    id: scene
    width: 300
    height: 120

    Component {
        id: pillComponent
        InfoPill {
            symbol: "bell"
            Text { text: "1" }
        }
    }

    TestCase {
        name: "InfoPill"
        when: windowShown

        function test_theGlowDoesNotSwingWhereItIsNotDrawn() {
            compare(GraphicsInfo.api, GraphicsInfo.Software)
            const pill = createTemporaryObject(pillComponent, scene, { x: 20, y: 20 })
            verify(pill)
            pill.isPulsing = true
            verify(pill.swings, "the pill would swing if its glow were drawn")
            verify(!pill.glowDrawn)
            wait(400)
            compare(pill.pulsePhase, 0)
            // Still drawn, and still at rest.
            waitForRendering(scene)
            compare(pill.shadowRadius, pill.restingShadow.radius)
        }
    }
}
