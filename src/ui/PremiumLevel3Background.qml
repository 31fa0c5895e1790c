import QtQuick
import Sorvana.Ui

// The dark rounded panel that premium-look screens put behind parts of their content.
Rectangle {
    property real cornerRadius: 0
    radius: cornerRadius
    color: Look.alpha(Theme.premiumGreenBase, 0.88)
    clip: true
}
