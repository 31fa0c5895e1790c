import QtQuick
import Sorvana.Settings

// The privacy consent card over the dimmed window, as the shell lays it:
//   sorvana-shot tests/settings/shots/PrivacyConsentShot.qml out.png [--lang ja] [--prop face=policy|ranking]
Item {
    id: shot
    width: 1300
    height: 800
    property string face: "card"

    Rectangle { anchors.fill: parent; color: "#141e19" }
    Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.32) }
    PrivacyConsentView {
        id: card
        anchors.centerIn: parent
        rankingEnabled: shot.face === "ranking"
        showingPolicy: shot.face === "policy"
    }
}
