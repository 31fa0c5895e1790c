import QtQuick
import Sorvana.Ui

// Shows its content while `shown`, fading and scaling from 98 % in and out while `enabled`
// (callers pass Look.transitions); without it, inserted and removed at once.
Item {
    id: root
    property bool shown: true
    property bool enabled: Look.transitions
    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height
    visible: opacity > 0
    opacity: shown ? 1 : 0
    scale: shown ? 1 : 0.98
    Behavior on opacity { enabled: root.enabled && Look.animate; NumberAnimation { duration: 350; easing.type: Easing.InOutQuad } }
    Behavior on scale { enabled: root.enabled && Look.animate; NumberAnimation { duration: 350; easing.type: Easing.InOutQuad } }

    Item {
        id: holder
        anchors.fill: parent
    }
}
