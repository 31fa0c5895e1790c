import QtQuick
import Sorvana.Core
import Sorvana.Tools.Ram

// The RAM optimizer screen over a stand-in of its manager:
//   sorvana-shot src/devtools/scenes/Ram.qml out.png --prop face=normal --set skipIntro_ram=true
// Faces: "intro", "idle" (before the first reading), "normal", "moderate", "critical", "optimizing",
// "failed" (the privileged step could not run).
Item {
    id: scene
    width: 1000
    height: 720
    property string face: "normal"

    readonly property bool measured: face !== "idle"
    readonly property real gib: 1024 * 1024 * 1024
    readonly property int level: face === "moderate" ? 1 : face === "critical" ? 2 : measured ? 0 : -1

    QtObject {
        id: fakeManager
        property real totalRAM: scene.measured ? 16 * scene.gib : 0
        property real usedRAM: scene.measured ? (scene.level === 2 ? 13.4 : scene.level === 1 ? 10.6 : 6.2) * scene.gib : 0
        property real inactiveRAM: scene.measured ? 2.1 * scene.gib : 0
        property real freeRAM: totalRAM - usedRAM // the inactive cache is a part of the free memory
        property real swapUsed: scene.measured ? (scene.level === 2 ? 3.2 : 0.8) * scene.gib : 0
        property bool isOptimizing: scene.face === "optimizing"
        property string failureText: scene.face === "failed"
            ? Strings.format(qsTr("ram_optimizer_not_freed_format"), ["Error executing command as another user: No authentication agent found."]) : ""
        property real usedFraction: totalRAM > 0 ? usedRAM / totalRAM : 0
        property real usedAndInactiveFraction: totalRAM > 0 ? (usedRAM + inactiveRAM) / totalRAM : 0
        property real swapFraction: totalRAM > 0 ? Math.min(1, swapUsed / totalRAM) : 0
        property int pressureBadge: scene.level < 0 ? 3 : scene.level
        property string pressureSymbol: scene.level >= 1 ? "exclamationmark.triangle.fill" : "gauge"
        property string pressureTextKey: ["ram_pressure_unknown", "ram_pressure_normal", "ram_pressure_moderate", "ram_pressure_critical"][scene.level + 1]
        property string pressurePercentText: scene.level === 2 ? "9%" : scene.level === 1 ? "20%" : scene.level === 0 ? "54%" : ""
        function byteText(b) { return Strings.byteCount(b) }
        function percentText(part) { return totalRAM > 0 ? (part / totalRAM * 100).toFixed(1) + "%" : "0.0%" }
        function startMonitoring() {}
        function optimize(method) {}
    }

    RAMOptimizerView {
        anchors.fill: parent
        manager: fakeManager
        forceIntro: scene.face === "intro"
    }
}
