import QtQuick
import Sorvana.Core
import Sorvana.Ui

// One section of a tool's page as it appears: it fades in and rises by 20 points when `shown`
// turns on, after its own `delay`, where `animated` allows.
//   RisingSection { shown: view.isVisible; delay: 140; … }
Item {
    id: root
    property bool shown: false
    property int delay: 0
    property int duration: 500
    property bool animated: Look.animate

    opacity: shown ? 1 : 0
    transform: Translate {
        y: root.shown ? 0 : 20
        Behavior on y { enabled: root.animated; SequentialAnimation { PauseAnimation { duration: root.delay } NumberAnimation { duration: root.duration; easing.type: Easing.OutCubic } } }
    }
    Behavior on opacity { enabled: root.animated; SequentialAnimation { PauseAnimation { duration: root.delay } NumberAnimation { duration: root.duration; easing.type: Easing.OutCubic } } }
}
