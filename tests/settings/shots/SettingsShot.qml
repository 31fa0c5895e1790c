import QtQuick
import Sorvana.Settings

// The settings screen over the user defaults of the shot tool:
//   sorvana-shot tests/settings/shots/SettingsShot.qml out.png [--lang ja] [--prop face=language|policy|uninstall]
Item {
    id: shot
    width: 1300
    height: 980
    property string face: "general"

    SettingsManager { id: settings }
    ZirezuvSettingsView {
        id: view
        anchors.fill: parent
        manager: settings
    }
    Timer {
        interval: 300
        running: true
        onTriggered: {
            if (shot.face === "language")
                view.dropdowns.openDropdown = "idioma"
            if (shot.face === "policy")
                view.showingPrivacyPolicy = true
            if (shot.face === "uninstall")
                view.showingUninstallPopup = true
        }
    }
}
