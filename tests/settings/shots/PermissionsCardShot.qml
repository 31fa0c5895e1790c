import QtQuick
import Sorvana.Settings
import Sorvana.Devtools

// The settings screen scrolled to its permissions card, over a checklist with every state:
//   sorvana-shot tests/settings/shots/PermissionsCardShot.qml out.png --set enableTransitions=false [--lang ja]
Item {
    id: shot
    width: 1300
    height: 980

    PermissionSceneFixture {
        id: fixture
        statuses: ({"downloads": "granted", "documents": "notDetermined", "desktop": "denied"})
    }
    SettingsManager { id: settings; permissionManager: fixture.manager }
    ZirezuvSettingsView {
        id: view
        anchors.fill: parent
        manager: settings
    }
    Timer {
        interval: 300
        running: true
        onTriggered: {
            const f = view.children.find(c => c.objectName === "settingsScroller")
            f.contentY = f.contentHeight - f.height
        }
    }
}
