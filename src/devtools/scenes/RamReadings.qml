import QtQuick
import Sorvana.Tools.Ram
import Sorvana.Devtools

// The RAM optimizer screen over its own manager and a meminfo file (the machine's when none is
// given), so the figures are the ones the program computes:
//   sorvana-shot src/devtools/scenes/RamReadings.qml out.png --prop meminfo=/path/meminfo --set skipIntro_ram=true
Item {
    id: scene
    width: 1000
    height: 720
    property string meminfo: ""

    RamSceneFixture { id: fixture; meminfo: scene.meminfo }

    RAMOptimizerView {
        anchors.fill: parent
        manager: fixture.manager
    }
}
