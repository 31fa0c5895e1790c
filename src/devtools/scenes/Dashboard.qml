import QtQuick
import Sorvana.Core
import Sorvana.Dashboard

// The home dashboard's start screen over a stand-in of its state:
//   sorvana-shot src/devtools/scenes/Dashboard.qml out.png --prop face=start
// Faces: "start" (returning user, complete depth), "first" (new user), "busy" (a scan runs),
// "none" (no tool shown).
Item {
    id: scene
    width: 1100
    height: 760
    property string face: "start"

    QtObject {
        id: fakeState
        property string automaticScanDepth: scene.face === "start" ? "complete" : "safe"
        property color automaticScanColor: scene.face === "start" ? Qt.rgba(0.85, 0.40, 0.00, 1) : Qt.rgba(0.12, 0.65, 0.25, 1)
        property bool isDashboardBusy: scene.face === "busy"
        property bool canStartScan: scene.face === "start" || scene.face === "first"
        property var visibleModules: scene.face === "none" ? [] : [{ key: "caches", title: "" }]
        property string welcomeText: scene.face === "first" ? qsTr("welcome_new_user") : Strings.format(qsTr("welcome_returning_user_machine"), ["Macbook"])
        function markFirstLaunch() {}
    }

    DashboardView {
        anchors.fill: parent
        manager: fakeState
    }
}
