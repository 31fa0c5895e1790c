import QtQuick
import Qt5Compat.GraphicalEffects
import Sorvana.Ui

// What a Shadow draws while it draws: the blurred, offset copy of the layer beneath the content.
DropShadow {
    required property Shadow host

    source: host.source
    transparentBorder: true
    color: host.shadowColor
    horizontalOffset: host.offsetX
    verticalOffset: host.offsetY
    radius: host.shadowColor.a > 0 ? host.shadowRadius * 1.6 : 0
    samples: Math.min(65, 1 + Math.ceil(radius) * 2)
    cached: false
}
