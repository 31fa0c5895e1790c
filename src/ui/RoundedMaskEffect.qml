import QtQuick
import Qt5Compat.GraphicalEffects
import Sorvana.Ui

// What a RoundedMask draws while it draws: the layer through a rounded rectangle.
OpacityMask {
    required property RoundedMask host

    source: host.source
    maskSource: Rectangle {
        width: host.width
        height: host.height
        radius: host.cornerRadius
        visible: false
    }
}
