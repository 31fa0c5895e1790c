import QtQuick
import Sorvana.Core
import Sorvana.Battery

// The battery optimizer screen over a stand-in of its manager:
//   sorvana-shot src/devtools/scenes/Battery.qml out.png --prop face=battery --set skipIntro_battery=true
// Faces: "intro", "battery", "charger", "unavailable" (nothing switchable here), "nobattery",
// "excellent", "standard", "accelerated" (the card's tiers), "applied".
Item {
    id: scene
    width: 1000
    height: 1000
    property string face: "battery"

    readonly property int tier: face === "excellent" ? 0 : face === "accelerated" ? 2 : 1
    readonly property var supported: face === "unavailable" ? [] : ["lowPowerMode", "powerNap", "deepSleep"]
    property var toggles: ({ lowPowerMode: true, powerNap: false, deepSleep: true })

    QtObject {
        id: fakeManager
        property bool hasBattery: scene.face !== "nobattery"
        property string batteryHealth: "87%"
        property string batteryStateKey: "battery_discharging"
        property bool isExecuting: false
        property bool hasPendingChanges: scene.face === "battery"
        property bool canApply: scene.face === "battery"
        property bool canReset: scene.face === "battery" || scene.face === "applied"
        property string successMessage: scene.face === "applied" ? Strings.format(qsTr("battery_successful_changes_format"), [2]) : ""
        property bool isLoadingCommunityStats: false
        property var efficiency: ({
            tier: scene.tier,
            tierTextKey: ["battery_efficiency_tier_excellent", "battery_efficiency_tier_standard", "battery_efficiency_tier_accelerated"][scene.tier],
            tierSymbol: ["trophy.fill", "checkmark.shield.fill", "exclamationmark.triangle.fill"][scene.tier],
            tipKey: ["battery_efficiency_tip_excellent", "battery_efficiency_tip_standard", "battery_efficiency_tip_accelerated"][scene.tier],
            hasEnoughSamples: scene.tier !== 1,
            communityComplete: scene.tier !== 1,
            modelDisplayName: "ThinkPad X1 Carbon Gen 11",
            healthText: ["96%", "84%", "71%"][scene.tier],
            healthFraction: [0.96, 0.84, 0.71][scene.tier],
            healthSubtitle: ["5472 mAh", "4788 mAh", "4047 mAh"][scene.tier],
            cyclesText: Strings.format(qsTr("battery_efficiency_cycles_unit"), [[120, 312, 880][scene.tier]]),
            cyclesSubtitle: "Design: 5700 mAh",
            communityText: "90%",
            communitySubtitle: Strings.format(qsTr("battery_efficiency_cycles_unit"), [240]),
            comparisonText: scene.tier === 0 ? Strings.format(qsTr("battery_efficiency_diff_higher_format"), [6.0]) : Strings.format(qsTr("battery_efficiency_diff_lower_format"), [19.0]),
            comparisonAhead: scene.tier === 0,
            comparisonSubtitle: "128 Macs"
        })
        function toggleValue(f, s) { return scene.toggles[f] === true }
        function isSupported(f, s) { return scene.supported.indexOf(f) >= 0 && !(s === "charger" && f === "lowPowerMode") }
        function setFeature(f, v, s) {}
        function refreshBatteryDetails() {}
        function loadCommunityStats() {}
        function resetToSystemDefaults() {}
        function applyChanges() {}
    }

    BatteryOptimizerView {
        id: screen
        anchors.fill: parent
        manager: fakeManager
        forceIntro: scene.face === "intro"
        selectedSource: scene.face === "charger" ? "charger" : "battery"
    }
}
