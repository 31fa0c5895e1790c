import QtQuick
import Qt5Compat.GraphicalEffects

// Clips a layered item to a rounded rectangle, for `layer.effect`.
OpacityMask {
    id: mask
    property real cornerRadius: 0
    maskSource: Rectangle {
        width: mask.width
        height: mask.height
        radius: mask.cornerRadius
        visible: false
    }
}
