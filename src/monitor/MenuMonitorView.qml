import QtQuick
import Sorvana.Ui
import Sorvana.Monitor

// The menu-bar monitor's popover: a header with the program's icon, title and an open-app
// button, then the processor, memory and disk tiles, the network and battery rows, each while
// its setting is on. Showing it starts sampling at the stored rate; closing it stops sampling
// unless "keepInBackground" is on. Its height follows its content.
Item {
    id: view

    // The sampler whose values are shown (the shared one; a scene may give another).
    property QtObject manager: MonitorService.manager
    signal openApp()
    signal quitApp()


    readonly property bool showCPU: AppSettings.showMonitorCPU.value === true
    readonly property bool showRAM: AppSettings.showMonitorRAM.value === true
    readonly property bool showSSD: AppSettings.showMonitorSSD.value === true
    readonly property bool showNet: AppSettings.showMonitorNet.value === true
    readonly property bool showBattery: AppSettings.showMonitorBattery.value === true

    readonly property color appGreen: Qt.rgba(0.12, 0.65, 0.25, 1)
    readonly property color panelGreen: Qt.rgba(20 / 255, 30 / 255, 25 / 255, 1)
    readonly property color rowGreen: Qt.rgba(26 / 255, 42 / 255, 33 / 255, 1)
    readonly property color orange: Qt.rgba(0.85, 0.40, 0.0, 1)
    readonly property color red: Qt.rgba(1, 59 / 255, 48 / 255, 1)
    readonly property color purple: Qt.rgba(175 / 255, 82 / 255, 222 / 255, 1)
    // "light" and "dark" force a scheme; anything else follows the system (dark here).
    readonly property bool lightScheme: AppSettings.appTheme.value === "light"
    readonly property color secondary: lightScheme ? Qt.rgba(60 / 255, 60 / 255, 67 / 255, 0.6) : Theme.secondary

    property bool shown: false

    function bandColor(band) {
        return band === "green" ? appGreen : band === "orange" ? orange : band === "red" ? red : secondary
    }
    function interval() { return MonitorText.refreshInterval(String(AppSettings.menuMonitorRefreshRate.value)) }
    // The window that hosts the view calls these.
    function popoverShown() {
        shown = true
        if (manager) manager.startMonitoring(interval())
    }
    function popoverClosed() {
        shown = false
        if (manager && AppSettings.keepInBackground.value !== true) manager.stopMonitoringUnlessScreenShown()
    }
    Connections {
        target: AppSettings.menuMonitorRefreshRate
        function onValueChanged() { if (view.shown && view.manager) view.manager.startMonitoring(view.interval()) }
    }

    width: 360
    implicitHeight: layout.height

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(view.panelGreen.r, view.panelGreen.g, view.panelGreen.b, 0.98)
    }

    Column {
        id: layout
        width: parent.width

        // Header.
        Rectangle {
            width: parent.width
            height: 32 + 2 * 10
            color: Qt.rgba(view.rowGreen.r, view.rowGreen.g, view.rowGreen.b, 0.98)
            Image {
                id: appIcon
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                width: 32
                height: 32
                sourceSize: Qt.size(64, 64)
                smooth: true
                // The program's own icon, else the icon file it ships with.
                source: "image://applicationicon/app"
                onStatusChanged: if (status === Image.Error) source = "qrc:/Sorvana/App/resources/AppIcon.svg"
            }
            Text {
                anchors.left: appIcon.right
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("zirezuv_about_app_name")
                font.family: Theme.fontFamily
                font.pixelSize: Theme.title3Size
                font.weight: Font.DemiBold
                color: "white"
            }
            Item {
                id: openButton
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                width: 32
                height: 32
                SymbolIcon {
                    anchors.centerIn: parent
                    symbol: "arrow.up.forward.app"
                    size: 18
                    weight: Font.DemiBold
                    color: openArea.containsMouse ? "white" : Qt.rgba(1, 1, 1, 0.82)
                    scale: openArea.pressed ? 0.9 : openArea.containsMouse ? 1.1 : 1.0
                    // The hover and the press each spring (response 0.3 s, damping 0.7).
                    Behavior on scale { Spring { response: 0.3; dampingFraction: 0.7 } }
                    Behavior on color { ColorAnimation { duration: hoverSpring.duration; easing.type: Easing.OutCubic } }
                    Spring { id: hoverSpring; response: 0.3; dampingFraction: 0.7 }
                }
                PressArea {
                    id: openArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: view.openApp()
                }
            }
        }
        Rectangle {
            width: parent.width
            height: 1
            color: Qt.rgba(view.secondary.r, view.secondary.g, view.secondary.b, 0.32)
        }

        // Metrics.
        Item {
            width: parent.width
            height: metrics.height + 32
            Column {
                id: metrics
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 8

                Row {
                    visible: view.showCPU || view.showRAM || view.showSSD
                    width: parent.width
                    spacing: 8
                    readonly property int count: (view.showCPU ? 1 : 0) + (view.showRAM ? 1 : 0) + (view.showSSD ? 1 : 0)
                    readonly property real tileWidth: count > 0 ? (width - (count - 1) * spacing) / count : 0
                    MenuMonitorTile {
                        visible: view.showCPU
                        width: parent.tileWidth
                        symbol: "cpu"
                        value: view.manager ? MonitorText.percent(view.manager.cpuUsage) : "0%"
                        tint: view.appGreen
                        fill: view.rowGreen
                    }
                    MenuMonitorTile {
                        visible: view.showRAM
                        width: parent.tileWidth
                        symbol: "memorychip"
                        value: view.manager ? MonitorText.percent(view.manager.ramUsage) : "0%"
                        tint: view.bandColor(view.manager ? MonitorText.ramBand(view.manager.ramHealth) : "green")
                        fill: view.rowGreen
                    }
                    MenuMonitorTile {
                        visible: view.showSSD
                        width: parent.tileWidth
                        symbol: "internaldrive"
                        value: view.manager ? MonitorText.percent(view.manager.diskUsage) : "0%"
                        tint: view.purple
                        fill: view.rowGreen
                    }
                }
                MenuMonitorTile {
                    visible: view.showNet
                    width: parent.width
                    row: true
                    symbol: "network"
                    title: qsTr("system_monitor_network")
                    value: view.manager ? MonitorText.networkRow(view.manager.networkUploadRate, view.manager.networkDownloadRate) : ""
                    tint: view.appGreen
                    fill: view.rowGreen
                }
                MenuMonitorTile {
                    visible: view.showBattery
                    width: parent.width
                    row: true
                    symbol: "battery.100"
                    title: qsTr("system_monitor_battery")
                    value: view.manager ? MonitorText.batteryRow(view.manager.batteryLevel, view.manager.batteryState) : ""
                    tint: view.bandColor(view.manager ? MonitorText.batteryBand(view.manager.batteryLevel) : "secondary")
                    fill: view.rowGreen
                }
                Text {
                    visible: !view.showCPU && !view.showRAM && !view.showSSD && !view.showNet && !view.showBattery
                    width: parent.width
                    text: qsTr("system_monitor_no_items_selected")
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.bodySize
                    color: Qt.rgba(1, 1, 1, 0.82)
                    horizontalAlignment: Text.AlignHCenter
                }
            }
        }
    }
}
