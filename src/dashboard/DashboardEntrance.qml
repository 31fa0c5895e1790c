import QtQuick
import Sorvana.Ui

// How the parts of the scan summary come in: after its delay the content fades in, rises 18 pt
// into place and grows from 98.5 %, on one spring (response 0.54 s, damping 0.86); with
// transitions off it is there at once. `visibleState` false hides it again, ready to replay.
//   DashboardEntrance { visibleState: screen.revealed; delay: 0.1; implicitHeight: card.implicitHeight; DashboardCard { id: card; anchors.fill: parent } }
Item {
    id: entrance
    property bool visibleState: true
    property real delay: 0

    property bool shown: !Look.animate && visibleState
    opacity: shown ? 1 : 0
    Behavior on opacity { enabled: Look.animate; NumberAnimation { duration: spring.duration; easing.type: Easing.OutCubic } }
    transform: [
        Translate {
            y: entrance.shown ? 0 : 18
            Behavior on y { enabled: Look.animate; Spring { response: 0.54; dampingFraction: 0.86 } }
        },
        Scale {
            origin.x: entrance.width / 2
            origin.y: entrance.height / 2
            xScale: entrance.shown ? 1 : 0.985
            yScale: xScale
            Behavior on xScale { enabled: Look.animate; Spring { response: 0.54; dampingFraction: 0.86 } }
        }
    ]
    // The length the spring takes, for the fade.
    Spring { id: spring; response: 0.54; dampingFraction: 0.86 }

    onVisibleStateChanged: reveal()
    Component.onCompleted: reveal()
    function reveal() {
        if (!visibleState) {
            delayTimer.stop()
            shown = false
        } else if (!Look.animate) {
            shown = true
        } else {
            delayTimer.restart()
        }
    }
    Timer { id: delayTimer; interval: Math.round(entrance.delay * 1000); onTriggered: entrance.shown = true }
}
