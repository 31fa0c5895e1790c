import QtQuick
import Sorvana.Core
import Sorvana.Ui

// The part of a tool face below its header, where the waiting, scanning, results and finished
// states take turns: it fades in and rises by 20 points a moment after the header when `shown`
// turns on.
//   ToolContentArea { width: parent.width; y: header.y + header.height + 16; height: parent.height - y; shown: view.isVisible }
Item {
    id: root
    property bool shown: false
    property bool animated: Look.animate
    property int delay: 140
    property int duration: 500
    // How far below its place it starts.
    property real rise: 20

    opacity: shown ? 1 : 0
    Behavior on opacity { enabled: root.animated; SequentialAnimation { PauseAnimation { duration: root.delay } NumberAnimation { duration: root.duration; easing.type: Easing.OutQuad } } }
    transform: Translate {
        y: root.shown ? 0 : root.rise
        Behavior on y { enabled: root.animated; SequentialAnimation { PauseAnimation { duration: root.delay } NumberAnimation { duration: root.duration; easing.type: Easing.OutQuad } } }
    }
}
