import QtQuick
import Sorvana.Ui

// The intro card of a scanning tool; `question` shows the redo question in the card's look.
Item {
    id: scene
    width: 1000
    height: 700
    property bool question: false
    ToolIntroView {
        id: intro
        anchors.fill: parent
        title: "Accumulations"
        description: "Find caches, logs and leftovers that quietly pile up, and clear what is safe to remove."
        icon: "square.stack.3d.up.fill"
        color: Theme.appGreen
        skipIntroSetting: AppSettings.skipIntro_caches
        requiresConfirmation: scene.question
        animateEntrance: true
        headerAccessory: Component {
            ModernButton { text: "History"; color: Look.alpha(Theme.secondary, 0.5) }
        }
    }
    Timer { running: scene.question; interval: 50; onTriggered: intro.controller.pressAction() }
}
