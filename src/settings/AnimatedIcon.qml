import QtQuick
import Sorvana.Ui

// The symbol at the head of a settings row. Every change of `trigger` (either way, never the first
// value) gives a short pulse: a spring up to 1.3, and 0.15 s later a spring back to 1.0. Each pulse
// keeps its own return, so two changes close together bounce twice. The pulse does not follow the
// animation setting.
Item {
    id: icon
    property string symbol
    property color color: Theme.appGreen
    property bool trigger: false
    property real pulseScale: 1.0

    implicitWidth: 24
    implicitHeight: glyph.implicitHeight

    property bool ready: false
    Component.onCompleted: ready = true
    onTriggerChanged: if (ready) pulse()

    function pulse() {
        back.stop()
        up.restart()
        pendingReturn.createObject(icon)
    }

    SymbolIcon {
        id: glyph
        anchors.centerIn: parent
        symbol: icon.symbol
        size: 16
        weight: Font.DemiBold
        color: icon.color
        scale: icon.pulseScale
    }
    Spring { id: up; target: icon; property: "pulseScale"; to: 1.3; response: 0.2; dampingFraction: 0.5 }
    Spring { id: back; target: icon; property: "pulseScale"; to: 1.0; response: 0.3; dampingFraction: 0.6 }
    Component {
        id: pendingReturn
        Timer {
            interval: 150
            running: true
            onTriggered: { up.stop(); back.restart(); destroy() }
        }
    }
}
