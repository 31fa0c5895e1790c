import QtQuick

// Fixture readings with the sampler's property names, for the monitor renders.
QtObject {
    property bool withBattery: true
    property double cpuUsage: 0.237
    property double ramUsage: activeRAM / totalRAM
    property double ramHealth: 0.5
    property double activeRAM: 10.2e9
    property double freeRAM: totalRAM - activeRAM // in use and free make the total
    property double totalRAM: 17179869184
    property double diskUsage: 0.731
    property double diskUsedSpace: 365.4e9
    property double diskFreeSpace: 134.6e9
    property var cpuTemperatureCelsius: 61.7
    property string diskType: "SSD"
    property string diskSMARTHealth: "Verified"
    property double networkUploadRate: 48200
    property double networkDownloadRate: 1830000
    property string networkIPAddress: "192.168.1.20"
    property string wifiSSID: "Home 5G"
    property var wifiSignalQuality: 72
    property var wifiRSSI: -58
    property var batteryLevel: withBattery ? 0.8 : null
    property string batteryState: withBattery ? qsTr("battery_charging") : qsTr("battery_no_battery")
    property string batteryHealth: withBattery ? qsTr("battery_health_good") : qsTr("unavailable")
    property var batteryCycleCount: withBattery ? 312 : null
    property var batteryTimeRemaining: withBattery ? "1:23" : null
    property var batteryMaximumCapacity: withBattery ? 4600 : null
    property var batteryDesignCapacity: withBattery ? 5000 : null
    // Rows with an icon theme name (installed with the peers btop and vim) and rows without an
    // entry, which show the terminal symbol.
    property var topCPUProcesses: [
        { id: 4711, pid: 4711, startTime: 1, command: "Firefox", icon: "", value: 38.4 },
        { id: 2207, pid: 2207, startTime: 1, command: "btop", icon: "btop", value: 14.2 },
        { id: 812, pid: 812, startTime: 1, command: "gnome-shell", icon: "", value: 12.5 },
        { id: 3310, pid: 3310, startTime: 1, command: "gvim", icon: "gvim", value: 4.8 },
        { id: 1201, pid: 1201, startTime: 1, command: "pipewire", icon: "", value: 3.1 }]
    property var topRAMProcesses: [
        { id: 4711, pid: 4711, startTime: 1, command: "Firefox", value: 1.62e9 },
        { id: 812, pid: 812, startTime: 1, command: "gnome-shell", value: 412e6 }]
    property var topDiskProcesses: []
    property var topNetworkProcesses: []
    property bool isLoadingCPUProcesses: false
    property bool isLoadingRAMProcesses: false
    property bool isLoadingDiskProcesses: false
    property bool isLoadingNetworkProcesses: false
    property var batteryAssertionProcesses: [{ id: "4711-Firefox", pid: 4711, name: "Firefox", assertion: "" }]
    property bool isLoadingBatteryAssertions: false
    signal readingsChanged()
    function startMonitoring(interval) {}
    function stopMonitoring() {}
    function stopMonitoringUnlessScreenShown() {}
    function primeDiskBaseline() {}
    function primeNetworkBaseline() {}
}
