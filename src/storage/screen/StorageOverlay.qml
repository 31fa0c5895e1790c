import QtQuick
import Sorvana.Ui

// A full-window layer that fades and scales in while `shown`: a dialog for the keyboard, which
// stays inside it while it shows (a user of it names its default control).
Item {
    id: overlay
    property bool shown: false
    property real backdrop: 0.4
    property real enterScale: 0.96
    signal backdropTapped()
    default property alias panel: holder.data
    visible: opacity > 0
    opacity: shown ? 1 : 0
    KeyboardFocus.modal: shown
    Behavior on opacity { enabled: Look.animate; NumberAnimation { duration: 200 } }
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
        Behavior on scale { enabled: Look.animate; NumberAnimation { duration: 200 } }
    }
}
