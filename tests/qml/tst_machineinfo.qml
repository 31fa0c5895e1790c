import QtQuick
import QtTest
import Sorvana.Ui
import Sorvana.Monitor

// The machine information screen over the detail pane, whose premium look lays a flat accent
// under every screen: the screen draws the detail area's backdrop of its look over it, like the
// other screens, so neither that green nor the green header symbol on it is what shows.
Item {
    id: scene
    width: 900
    height: 600

    readonly property color paneAccent: Qt.rgba(0.12, 0.65, 0.25, 1)
    // What the detail pane draws under a screen in the premium look.
    Rectangle { anchors.fill: parent; color: scene.paneAccent }

    Component {
        id: viewComponent
        MachineInfoView {
            width: 900
            height: 600
            manager: QtObject {
                property var machineInfo: ({ marketingName: "Debian GNU/Linux 12", osVersion: "Debian GNU/Linux 12", processor: "CPU",
                                             memory: "24 GB", serialNumber: "--" })
                property string computerName: "host"
                property string userName: "user"
                property string userPicture: ""
                function maskSerial(serial, hidden) { return hidden ? "••••••••" : serial }
            }
        }
    }

    TestCase {
        name: "MachineInfo"
        when: windowShown

        function init() {
            TestDefaults.clear()
            TestDefaults.set("enableTransitions", false)
        }

        function test_backdropCoversThePanesAccent_data() {
            return [{ tag: "premium", look: "premium", backdrop: Theme.premiumSurfaceDark },
                    { tag: "system", look: "system", backdrop: Theme.windowBackground }]
        }
        function test_backdropCoversThePanesAccent(data) {
            TestDefaults.set("appVisual", data.look)
            const view = createTemporaryObject(viewComponent, scene)
            verify(view)
            tryCompare(view, "isVisible", true)
            waitForRendering(view)
            const shot = grabImage(view)
            // The corners hold no content: only the backdrop (the premium wash is faint there).
            for (const p of [[3, 3], [view.width - 4, 3], [3, view.height - 4]]) {
                const c = shot.pixel(p[0], p[1])
                verify(Math.abs(c.g - scene.paneAccent.g) > 0.2, data.tag + " at " + p + " shows the pane's accent " + c)
                verify(Math.abs(c.g - data.backdrop.g) < 0.1 && Math.abs(c.r - data.backdrop.r) < 0.1,
                       data.tag + " at " + p + ": " + c + ", not the backdrop " + data.backdrop)
            }
        }
    }
}
