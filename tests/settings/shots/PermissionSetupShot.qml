import QtQuick
import Sorvana.Settings
import Sorvana.Devtools

// The permission setup over a dimmed window, with every state a row can show:
//   sorvana-shot tests/settings/shots/PermissionSetupShot.qml out.png [--lang ja] [--prop face=unknown]
Item {
    id: shot
    width: 900
    height: 900
    property string face: "mixed"

    PermissionSceneFixture {
        id: fixture
        statuses: shot.face === "unknown" ? ({})
            : ({"downloads": "granted", "documents": "notDetermined", "desktop": "denied", "notifications": "granted"})
    }
    Rectangle { anchors.fill: parent; color: "#141e19" }
    Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.62) }
    PermissionSetupView {
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width)
        height: implicitHeight
        manager: fixture.manager
    }
}
