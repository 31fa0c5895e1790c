import QtQuick
import Sorvana.Ui

// A full-window layer that fades and scales in while `shown`: a dialog for the keyboard, which
// stays inside it while it shows (a user of it names its default control).
Item {
    id: overlay
    property bool shown: false
    property real backdrop: 0.4
    property real enterScale: 0.96
    // Off, the layer comes and goes at once (a confirmed action closes its panel so).
    property bool animated: true
    // Above nought, the layer comes and goes on this spring (response in seconds, damping
    // fraction) in place of the short eased fade.
    property real springResponse: 0
    property real springDamping: 1
    signal backdropTapped()
    default property alias panel: holder.data
    visible: opacity > 0
    opacity: shown ? 1 : 0
    KeyboardFocus.modal: shown
    Behavior on opacity { enabled: Look.animate && overlay.animated; Spring { response: overlay.springResponse > 0 ? overlay.springResponse : 0.154; dampingFraction: overlay.springResponse > 0 ? overlay.springDamping : 1 } }
    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, overlay.backdrop)
        // It takes the pointer's hovering too: what lies under the layer (a button and its tool
        // tip) is no longer under the pointer.
        MouseArea { anchors.fill: parent; hoverEnabled: true; onClicked: overlay.backdropTapped() }
    }
    Item {
        id: holder
        anchors.centerIn: parent
        width: childrenRect.width
        height: childrenRect.height
        scale: overlay.shown ? 1 : overlay.enterScale
        Behavior on scale { enabled: Look.animate && overlay.animated; Spring { response: overlay.springResponse > 0 ? overlay.springResponse : 0.154; dampingFraction: overlay.springResponse > 0 ? overlay.springDamping : 1 } }
    }
}
