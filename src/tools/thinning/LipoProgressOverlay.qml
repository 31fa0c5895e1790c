import QtQuick
import Sorvana.Ui

// The card over the screen while apps are optimized or checked; the screen below takes no clicks.
Item {
    id: overlay
    objectName: "progressOverlay"
    property Item screen: null
    property QtObject controller: null
    anchors.fill: parent
    z: 150
    visible: opacity > 0
    opacity: controller.overlayVisible ? 1 : 0
    // While it shows, no key reaches the screen under it.
    KeyboardFocus.modal: controller.overlayVisible
    scale: controller.overlayVisible ? 1 : 0.95
    Behavior on opacity { enabled: Look.animate; NumberAnimation { duration: 180 } }
    Behavior on scale { enabled: Look.animate; NumberAnimation { duration: 180 } }
    Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, screen.premium ? 0.6 : 0.45) }
    MouseArea { anchors.fill: parent; hoverEnabled: true } // the screen below takes no clicks
    // The green glow around the card in the premium look, under the card and its shadow.
    Rectangle {
        anchors.fill: cardPlate
        visible: screen.premium
        radius: 16
        color: screen.base
        layer.enabled: screen.premium
        layer.effect: PremiumGlow { glowColor: screen.appGreen; active: screen.premium; glowRadius: 16; glowOpacity: 0.18 }
    }
    Rectangle {
        id: cardPlate
        anchors.centerIn: parent
        layer.enabled: true
        layer.effect: Shadow { shadowColor: Qt.rgba(0, 0, 0, screen.premium ? 0.5 : 0.2); shadowRadius: screen.premium ? 24 : 16; offsetY: screen.premium ? 10 : 6 }
        width: Math.max(220, card.implicitWidth + 72)
        height: card.implicitHeight + 48
        radius: 16
        color: screen.premium ? screen.base : Theme.windowBackground
        border.width: screen.premium ? 1.2 : 1
        border.color: screen.premium ? Look.alpha(screen.appGreen, 0.35) : Look.alpha(Theme.secondary, 0.25)
        Column {
            id: card
            anchors.centerIn: parent
            spacing: 16
            PremiumLoadingSpinner {
                anchors.horizontalCenter: parent.horizontalCenter
                size: 46; lineWidth: 4.2; tint: screen.appGreen; isAnimating: overlay.visible
                layer.enabled: screen.premium && overlay.visible
                layer.effect: PremiumGlow { glowColor: screen.appGreen; active: screen.premium; glowRadius: 12; glowOpacity: 0.5 }
            }
            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 6
                Text { anchors.horizontalCenter: parent.horizontalCenter; text: controller.overlayTitle; color: Theme.primary; font.family: Theme.fontFamily; font.pixelSize: 15; font.bold: true }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: text !== ""
                    text: controller.overlayName
                    color: screen.appGreen; font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.DemiBold
                    elide: Text.ElideRight
                }
            }
        }
    }
}
