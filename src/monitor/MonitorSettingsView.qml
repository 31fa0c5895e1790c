import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Controls.impl
import QtQuick.Shapes
import Sorvana.Ui
import Sorvana.Core
import Sorvana.Monitor

// The system monitor screen: the intro once per launch, then a header with the uptime, the live
// metric cards with their process lists, the monitoring settings and the alert settings. Every
// rule (colours, texts, what starts or stops sampling) comes from MonitorText and
// MonitorScreenState; this file lays them out.
Item {
    id: view

    // The screen's state over the shared sampler (a scene may give one over other sources).
    property QtObject screen: MonitorScreenState {}
    readonly property QtObject manager: screen ? screen.manager : null
    // The main window's state (its scan queue), given by the detail pane when the screen is made.
    property QtObject windowState: null


    readonly property bool premium: AppSettings.appVisual.value === "premium"
    readonly property bool transitions: AppSettings.enableTransitions.value === true
    readonly property bool monitorOn: AppSettings.enableMenuMonitor.value === true
    readonly property color appGreen: Qt.rgba(0.12, 0.65, 0.25, 1)
    readonly property color ramOrange: Qt.rgba(0.85, 0.40, 0.0, 1)
    readonly property color purple: Qt.rgba(175 / 255, 82 / 255, 222 / 255, 1)
    readonly property color red: Qt.rgba(1, 59 / 255, 48 / 255, 1)
    readonly property color panel: Qt.rgba(20 / 255, 30 / 255, 25 / 255, 1)
    // The fill and border of the displayed-item tiles and the alert cards.
    readonly property color tileFill: premium ? Look.alpha(Theme.premiumGreenSurface, 0.98) : Look.alpha(Theme.windowBackground, 0.65)
    readonly property color tileBorder: premium ? Qt.rgba(1, 1, 1, 0.06) : Look.alpha(Theme.secondary, 0.1)

    property bool forceIntro: false
    property bool introDismissedThisSession: false
    // Known as the screen is made: a screen whose intro was passed earlier opens on its tool.
    property bool startedThisLaunch: ToolIntroRules.hasSessionKey("systemmonitor")
    property bool isVisible: false
    property string hoveredCardID: ""
    property string hoveredResetCardID: ""
    property int hoveredProcessID: -1
    ToolIntroFace {
        id: introRule
        forced: view.forceIntro; skipped: AppSettings.skipIntro_systemmonitor.value === true
        startedThisLaunch: view.startedThisLaunch; dismissedThisSession: view.introDismissedThisSession
    }
    readonly property bool showingIntro: introRule.showsIntro
    // The face that comes in (the intro, or the content it gives way to) fades up from nothing and
    // grows from 98 % with a spring while transitions are on; otherwise it is there at once.
    onShowingIntroChanged: {
        if (!transitions)
            return
        const face = showingIntro ? introLoader : content
        face.opacity = 0
        face.scale = 0.98
        faceIn.target = face
        faceIn.restart()
    }
    ParallelAnimation {
        id: faceIn
        property Item target: null
        NumberAnimation { target: faceIn.target; property: "opacity"; to: 1; duration: faceSpring.duration; easing.type: Easing.OutCubic }
        NumberAnimation { target: faceIn.target; property: "scale"; to: 1; duration: faceSpring.duration; easing.type: faceSpring.easing.type; easing.overshoot: faceSpring.easing.overshoot }
    }
    Spring { id: faceSpring; response: 1.0; dampingFraction: 0.88 }
    // The spring of a process list's box, and of the round buttons' hover.
    Spring { id: listSpring; response: 0.36; dampingFraction: 0.9 }
    Spring { id: hoverSpring; response: 0.25; dampingFraction: 0.78 }

    function bandColor(band) {
        return band === "green" ? appGreen : band === "orange" ? ramOrange : band === "red" ? red : Theme.secondary
    }

    Component.onCompleted: appear()
    Component.onDestruction: if (screen) screen.disappear()
    onVisibleChanged: visible ? appear() : disappearNow()
    function appear() {
        if (screen) screen.appear()
        isVisible = false
        appearTimer.interval = transitions ? 80 : 0
        appearTimer.restart()
    }
    function disappearNow() {
        isVisible = false
        if (screen) screen.disappear()
    }
    Timer { id: appearTimer; onTriggered: view.isVisible = true }

    // The premium look's backdrop, the window's own otherwise.
    ZirezuvDetailBackground { anchors.fill: parent; appGreen: view.appGreen; visible: view.premium }
    Rectangle { anchors.fill: parent; color: Theme.windowBackground; visible: !view.premium }

    Loader {
        id: introLoader
        anchors.fill: parent
        active: view.showingIntro
        sourceComponent: ToolIntroView {
            title: qsTr("system_monitor_title")
            sessionKey: "systemmonitor"
            description: qsTr("system_monitor_intro_description")
            icon: "gauge"
            color: view.appGreen
            skipIntroSetting: AppSettings.skipIntro_systemmonitor
            requiresConfirmation: false
            actionTitle: qsTr("tool_intro_open_tool")
            animateEntrance: true
            onStarted: {
                view.introDismissedThisSession = true
                view.forceIntro = false
            }
        }
    }

    Item {
        id: content
        anchors.fill: parent
        visible: !view.showingIntro

        // Header.
        Column {
            id: header
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.topMargin: 22
            anchors.leftMargin: 30
            anchors.rightMargin: 30
            spacing: 16
            z: 10
            opacity: view.isVisible ? 1 : 0
            Behavior on opacity { enabled: view.transitions; NumberAnimation { duration: 500; easing.type: Easing.OutCubic } }
            transform: Translate {
                y: view.isVisible ? 0 : 20
                Behavior on y { enabled: view.transitions; NumberAnimation { duration: 500; easing.type: Easing.OutCubic } }
            }

            Row {
                spacing: 16
                SymbolIcon {
                    symbol: "gauge"
                    size: 48
                    color: view.appGreen
                    anchors.verticalCenter: parent.verticalCenter
                    layer.enabled: view.premium
                    layer.effect: PremiumGlow { glowColor: view.appGreen; active: view.premium; glowRadius: 13; glowOpacity: 0.5 }
                    PressArea { anchors.fill: parent; onClicked: view.forceIntro = true }
                }
                Column {
                    spacing: 4
                    anchors.verticalCenter: parent.verticalCenter
                    Text { text: qsTr("system_monitor_title"); font.family: Theme.fontFamily; font.pixelSize: Theme.largeTitleSize; font.bold: true; color: Theme.primary }
                    Text { text: qsTr("system_monitor_subtitle"); font.family: Theme.fontFamily; font.pixelSize: Theme.subheadlineSize; color: Theme.secondary }
                    Text {
                        id: uptimeText
                        property double uptime: MonitorText.systemUptime()
                        text: qsTr("system_monitor_uptime_format").replace("%@", MonitorText.uptime(uptime))
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.captionSize
                        color: Theme.secondary
                        Connections {
                            target: view.manager
                            function onReadingsChanged() { uptimeText.uptime = MonitorText.systemUptime() }
                        }
                    }
                }
            }
            ToolHeaderDivider { width: parent.width; accent: view.appGreen; plainColor: Look.alpha(Theme.secondary, 0.55) }
        }

        Flickable {
            id: scroller
            objectName: "monitorScroller"
            anchors.top: header.bottom
            // The header's own bottom margin.
            anchors.topMargin: 16
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            contentHeight: sections.height + 64
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Basic.ScrollBar.vertical: Basic.ScrollBar { policy: Basic.ScrollBar.AsNeeded }
            opacity: view.isVisible ? 1 : 0
            Behavior on opacity { enabled: view.transitions; SequentialAnimation { PauseAnimation { duration: 140 } NumberAnimation { duration: 500; easing.type: Easing.OutCubic } } }
            transform: Translate {
                y: view.isVisible ? 0 : 20
                Behavior on y { enabled: view.transitions; SequentialAnimation { PauseAnimation { duration: 140 } NumberAnimation { duration: 500; easing.type: Easing.OutCubic } } }
            }
            layer.enabled: true
            layer.effect: EdgeFadeMask { fadeTop: true; fadeBottom: true }

            Column {
                id: sections
                x: 30
                y: 32
                width: scroller.width - 60
                spacing: 12

                // Live metric cards, two columns.
                Grid {
                    id: grid
                    width: parent.width
                    columns: 2
                    columnSpacing: 16
                    rowSpacing: 16
                    readonly property real cardWidth: (width - columnSpacing) / 2

                    MetricCard {
                        visible: AppSettings.showMonitorCPU.value === true
                        width: grid.cardWidth
                        cardId: "cpu"; title: qsTr("system_monitor_cpu"); symbol: "cpu"; tint: view.appGreen
                        expandedSetting: AppSettings.isCPUCardExpanded
                        value: view.manager ? MonitorText.percent(view.manager.cpuUsage) : ""
                        ring: view.manager ? view.manager.cpuUsage : 0
                        rows: [{ label: qsTr("temperature"), value: view.manager ? MonitorText.temperature(view.manager.cpuTemperatureCelsius) : "" }]
                        listKey: "cpu"; listTitle: qsTr("system_monitor_top_cpu_processes")
                        listOpen: view.screen ? view.screen.cpuListOpen : false
                        processes: view.manager ? view.manager.topCPUProcesses : []
                        loading: view.manager ? view.manager.isLoadingCPUProcesses : false
                        cpuValues: true
                    }
                    MetricCard {
                        visible: AppSettings.showMonitorRAM.value === true
                        width: grid.cardWidth
                        cardId: "ram"; title: qsTr("system_monitor_ram"); symbol: "memorychip"; tint: view.ramOrange
                        expandedSetting: AppSettings.isRAMCardExpanded
                        value: view.manager ? MonitorText.percent(view.manager.ramUsage) : ""
                        ring: view.manager ? view.manager.ramUsage : 0
                        rows: view.manager ? [
                            { label: qsTr("health"), value: MonitorText.ramHealth(view.manager.ramHealth) },
                            { label: qsTr("in_use"), value: MonitorText.bytes(view.manager.activeRAM) },
                            { label: qsTr("free"), value: MonitorText.bytes(view.manager.freeRAM) },
                            { label: qsTr("total_label"), value: MonitorText.bytes(view.manager.totalRAM) }] : []
                        listKey: "ram"; listTitle: qsTr("system_monitor_top_ram_processes")
                        listOpen: view.screen ? view.screen.ramListOpen : false
                        processes: view.manager ? view.manager.topRAMProcesses : []
                        loading: view.manager ? view.manager.isLoadingRAMProcesses : false
                    }
                    MetricCard {
                        visible: AppSettings.showMonitorSSD.value === true
                        width: grid.cardWidth
                        cardId: "ssd"; title: qsTr("system_monitor_ssd"); symbol: "internaldrive"; tint: view.purple
                        expandedSetting: AppSettings.isSSDCardExpanded
                        value: view.manager ? MonitorText.percent(view.manager.diskUsage) : ""
                        ring: view.manager ? view.manager.diskUsage : 0
                        rows: view.manager ? [
                            { label: qsTr("health"), value: view.manager.diskSMARTHealth },
                            { label: qsTr("disk_type"), value: view.manager.diskType },
                            { label: qsTr("used"), value: MonitorText.bytes(view.manager.diskUsedSpace) },
                            { label: qsTr("free"), value: MonitorText.bytes(view.manager.diskFreeSpace) }] : []
                        onReset: if (view.manager) view.manager.primeDiskBaseline()
                        resettable: true
                        listKey: "disk"; listTitle: qsTr("system_monitor_top_disk_processes")
                        listOpen: view.screen ? view.screen.diskListOpen : false
                        processes: view.manager ? view.manager.topDiskProcesses : []
                        loading: view.manager ? view.manager.isLoadingDiskProcesses : false
                    }
                    MetricCard {
                        visible: AppSettings.showMonitorNet.value === true
                        width: grid.cardWidth
                        cardId: "network"; title: qsTr("system_monitor_network"); symbol: "network"; tint: view.appGreen
                        expandedSetting: AppSettings.isNetworkCardExpanded
                        value: ""
                        hasRing: false
                        rates: view.manager ? [view.manager.networkUploadRate, view.manager.networkDownloadRate] : []
                        rows: view.manager ? [
                            { label: qsTr("ip_address"), value: view.manager.networkIPAddress },
                            { label: qsTr("wifi"), value: view.manager.wifiSSID },
                            { label: qsTr("signal"), value: MonitorText.wifiSignal(view.manager.wifiSignalQuality, view.manager.wifiRSSI) }] : []
                        onReset: if (view.manager) view.manager.primeNetworkBaseline()
                        resettable: true
                        listKey: "network"; listTitle: qsTr("system_monitor_top_network_processes")
                        listOpen: view.screen ? view.screen.networkListOpen : false
                        processes: view.manager ? view.manager.topNetworkProcesses : []
                        loading: view.manager ? view.manager.isLoadingNetworkProcesses : false
                    }
                    MetricCard {
                        visible: AppSettings.showMonitorBattery.value === true
                        width: grid.cardWidth
                        cardId: "battery"; title: qsTr("system_monitor_battery"); symbol: "battery.100"; symbolSize: 31.25
                        tint: view.bandColor(view.manager ? MonitorText.batteryBand(view.manager.batteryLevel) : "secondary")
                        expandedSetting: AppSettings.isBatteryCardExpanded
                        // Without a battery there is no level: the collapsed header shows no value and
                        // the gauge reads 0 % with an empty arc, in the secondary colour.
                        readonly property bool hasLevel: view.manager !== null && view.manager.batteryLevel !== undefined && view.manager.batteryLevel !== null
                        value: hasLevel ? MonitorText.percent(view.manager.batteryLevel) : ""
                        ring: hasLevel ? view.manager.batteryLevel : 0
                        rows: view.manager ? [
                            { label: qsTr("state"), value: view.manager.batteryState },
                            { label: qsTr("time_remaining"), value: MonitorText.batteryTimeRemaining(view.manager.batteryTimeRemaining) },
                            { label: qsTr("health"), value: view.manager.batteryHealth },
                            { label: qsTr("cycles"), value: view.manager.batteryCycleCount !== undefined && view.manager.batteryCycleCount !== null ? String(view.manager.batteryCycleCount) : qsTr("unavailable") },
                            { label: qsTr("maximum_capacity"), value: MonitorText.batteryCapacity(view.manager.batteryMaximumCapacity, view.manager.batteryDesignCapacity) },
                            { label: qsTr("wear"), value: MonitorText.batteryWear(view.manager.batteryMaximumCapacity, view.manager.batteryDesignCapacity) }] : []
                        listKey: "assertions"; listTitle: qsTr("system_monitor_sleep_assertions")
                        listOpen: view.screen ? view.screen.assertionsListOpen : false
                        assertions: view.manager ? view.manager.batteryAssertionProcesses : []
                        loading: view.manager ? view.manager.isLoadingBatteryAssertions : false
                        assertionList: true
                    }
                }
                Text {
                    visible: AppSettings.showMonitorCPU.value !== true && AppSettings.showMonitorRAM.value !== true && AppSettings.showMonitorSSD.value !== true && AppSettings.showMonitorNet.value !== true && AppSettings.showMonitorBattery.value !== true
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("system_monitor_no_items_selected")
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.bodySize
                    color: Theme.secondary
                }

                // Settings: monitoring, and the displayed items while the menu-bar monitor is on.
                CardBackground {
                    width: parent.width
                    height: settingsRow.height + 64
                    Row {
                        id: settingsRow
                        x: 32
                        y: 32
                        width: parent.width - 64
                        spacing: 12
                        readonly property real columnWidth: view.monitorOn ? (width - spacing) / 2 : width
                        SectionCard {
                            width: settingsRow.columnWidth
                            header: qsTr("system_monitor_monitoring"); headerSymbol: "dot.radiowaves.left.and.right"
                            Column {
                                width: parent.width
                                spacing: 16
                                SwitchRow { title: qsTr("system_monitor_enable"); setting: AppSettings.enableMenuMonitor; opacity: view.monitorOn ? 1 : 0.62 }
                                SwitchRow { visible: view.monitorOn; title: qsTr("system_monitor_keep_background"); setting: AppSettings.keepInBackground; opacity: AppSettings.keepInBackground.value === true ? 1 : 0.62 }
                                // Both switches need the desktop's tray: without one they can be on and do nothing.
                                Text {
                                    objectName: "noTrayNote"
                                    visible: !Look.systemTrayAvailable
                                    width: parent.width
                                    wrapMode: Text.Wrap
                                    text: qsTr("system_monitor_no_tray_note")
                                    font.family: Theme.fontFamily; font.pixelSize: Theme.subheadlineSize; color: "#ff9f0a"
                                }
                                SettingRow {
                                    visible: view.monitorOn
                                    title: qsTr("system_monitor_refresh_rate")
                                    SettingField {
                                        id: rateField
                                        placeholderText: "2"
                                        text: String(AppSettings.menuMonitorRefreshRate.value)
                                        onTextEdited: {
                                            const kept = MonitorText.validatedRefreshRate(text)
                                            AppSettings.menuMonitorRefreshRate.value = kept
                                            if (kept !== text) text = kept
                                        }
                                    }
                                    Text { width: 32; anchors.verticalCenter: parent.verticalCenter; text: qsTr("seconds_short"); color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: Theme.bodySize }
                                }
                                SwitchRow { visible: view.monitorOn; symbol: "externaldrive"; title: qsTr("system_monitor_external_storage"); setting: AppSettings.monitorExternalStorage; opacity: AppSettings.monitorExternalStorage.value === true ? 1 : 0.62 }
                                SwitchRow {
                                    visible: view.monitorOn
                                    symbol: "heart.text.square"
                                    title: qsTr("monitor_auto_health")
                                    setting: AppSettings.autoHealthMonitoringEnabled
                                    enabled: AppSettings.keepInBackground.value === true
                                    opacity: AppSettings.keepInBackground.value === true && AppSettings.autoHealthMonitoringEnabled.value === true ? 1 : 0.62
                                }
                                SwitchRow {
                                    visible: view.monitorOn && AppSettings.autoHealthMonitoringEnabled.value === true
                                    symbol: "bell.badge"
                                    title: qsTr("monitor_auto_health_notifications")
                                    setting: AppSettings.autoHealthNotificationsEnabled
                                    opacity: AppSettings.autoHealthNotificationsEnabled.value === true ? 1 : 0.62
                                }
                                Text {
                                    visible: view.monitorOn && AppSettings.autoHealthMonitoringEnabled.value === true
                                    width: parent.width
                                    wrapMode: Text.Wrap
                                    text: qsTr("monitor_auto_health_desc")
                                    font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize; color: Theme.secondary
                                }
                            }
                        }
                        SectionCard {
                            visible: view.monitorOn
                            width: settingsRow.columnWidth
                            header: qsTr("system_monitor_displayed_items"); headerSymbol: "rectangle.grid.2x2"
                            Grid {
                                id: itemsGrid
                                width: parent.width
                                columns: 2
                                columnSpacing: 12
                                rowSpacing: 12
                                readonly property real tileWidth: (width - columnSpacing) / 2
                                ItemTile { width: itemsGrid.tileWidth; title: qsTr("system_monitor_cpu"); symbol: "cpu"; setting: AppSettings.showMonitorCPU }
                                ItemTile { width: itemsGrid.tileWidth; title: qsTr("system_monitor_ram"); symbol: "memorychip"; setting: AppSettings.showMonitorRAM }
                                ItemTile { width: itemsGrid.tileWidth; title: qsTr("system_monitor_ssd"); symbol: "internaldrive"; setting: AppSettings.showMonitorSSD }
                                ItemTile { width: itemsGrid.tileWidth; title: qsTr("system_monitor_network"); symbol: "network"; setting: AppSettings.showMonitorNet }
                                ItemTile { width: itemsGrid.tileWidth; title: qsTr("system_monitor_battery"); symbol: "battery.100"; setting: AppSettings.showMonitorBattery }
                            }
                        }
                    }
                }

                // Alerts.
                CardBackground {
                    width: parent.width
                    height: alerts.height + 64
                    Column {
                        id: alerts
                        x: 32
                        y: 32
                        width: parent.width - 64
                        spacing: 12
                        SectionHeader { symbol: "bell.badge"; title: qsTr("system_monitor_alerts") }
                        Text {
                            visible: view.screen && view.screen.notificationStatus === "denied"
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: qsTr("system_monitor_notifications_denied")
                            font.family: Theme.fontFamily; font.pixelSize: Theme.subheadlineSize; color: view.ramOrange
                        }
                        Row {
                            id: alertCards
                            width: parent.width
                            spacing: 12
                            readonly property real cardWidth: (width - 3 * spacing) / 4
                            AlertCard { width: alertCards.cardWidth; title: qsTr("system_monitor_cpu"); enabledSetting: AppSettings.systemMonitorCPUAlertEnabled; levelSetting: AppSettings.systemMonitorCPUAlertLevel; lowest: 5; highest: 100 }
                            AlertCard { width: alertCards.cardWidth; title: qsTr("system_monitor_ram"); enabledSetting: AppSettings.systemMonitorRAMAlertEnabled; levelSetting: AppSettings.systemMonitorRAMAlertLevel; lowest: 5; highest: 100 }
                            AlertCard { width: alertCards.cardWidth; title: qsTr("system_monitor_ssd"); enabledSetting: AppSettings.systemMonitorSSDAlertEnabled; levelSetting: AppSettings.systemMonitorSSDAlertLevel; lowest: 5; highest: 100 }
                            AlertCard { width: alertCards.cardWidth; title: qsTr("system_monitor_battery"); enabledSetting: AppSettings.systemMonitorBatteryAlertEnabled; levelSetting: AppSettings.systemMonitorBatteryAlertLevel; lowest: 1; highest: 99 }
                        }
                        Rectangle { width: parent.width; height: 1; color: Look.alpha(Theme.secondary, 0.25) }
                        SettingRow {
                            title: qsTr("system_monitor_alert_cooldown")
                            enabled: view.monitorOn
                            opacity: view.monitorOn ? 1 : 0.45
                            SettingField {
                                id: cooldownField
                                placeholderText: "10"
                                text: String(AppSettings.systemMonitorAlertCooldownMinutes.value)
                                validator: DoubleValidator { bottom: 1; decimals: 1; notation: DoubleValidator.StandardNotation; locale: "C" }
                                onTextEdited: if (acceptableInput) AppSettings.systemMonitorAlertCooldownMinutes.value = MonitorText.validateAlertCooldown(Number(text))
                            }
                            Text { width: 32; anchors.verticalCenter: parent.verticalCenter; text: qsTr("minutes_short"); color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: Theme.bodySize }
                        }
                        SwitchRow {
                            title: qsTr("system_monitor_app_toast_notifications"); setting: AppSettings.systemMonitorAppToastNotificationsEnabled
                            switchEnabled: view.monitorOn
                            opacity: !view.monitorOn ? 0.45 : AppSettings.systemMonitorAppToastNotificationsEnabled.value === true ? 1 : 0.62
                        }
                        SwitchRow {
                            title: qsTr("system_monitor_macos_notifications"); setting: AppSettings.systemMonitorNativeOSNotificationsEnabled
                            switchEnabled: view.monitorOn
                            opacity: !view.monitorOn ? 0.45 : AppSettings.systemMonitorNativeOSNotificationsEnabled.value === true ? 1 : 0.62
                        }
                    }
                }
            }
        }
    }

    // ---- Building blocks ----

    // The large cards' background: the panel colour, a border that turns green under the pointer
    // while transitions are on, and in the glass look a faint shadow 4 pt below.
    component CardBackground: Rectangle {
        id: card
        radius: 12
        color: view.premium ? Look.alpha(Theme.premiumGreenBase, 0.98) : Theme.controlBackground
        border.width: 1
        border.color: hover.hovered && view.transitions ? Qt.rgba(0.15, 0.75, 0.3, 0.5) : Look.alpha(Theme.secondary, 0.1)
        Behavior on border.color { enabled: view.transitions; ColorAnimation { duration: 120; easing.type: Easing.InOutQuad } }
        HoverHandler { id: hover }
        Rectangle {
            z: -1
            anchors.fill: parent
            radius: card.radius
            color: card.color
            visible: view.premium
            layer.enabled: visible
            layer.effect: Shadow { shadowColor: Qt.rgba(0, 0, 0, 0.05); shadowRadius: 8; offsetY: 4 }
        }
    }

    // The card of the monitoring and the displayed-items sections.
    component SectionCard: Rectangle {
        id: section
        property string header
        property string headerSymbol
        default property alias body: holder.data
        height: sectionColumn.height + 40
        radius: 10
        color: view.premium ? Look.alpha(Theme.premiumGreenSurface, 0.98) : Look.alpha(Theme.windowBackground, 0.72)
        border.width: 1
        border.color: Look.alpha(Theme.secondary, 0.1)
        Column {
            id: sectionColumn
            x: 20
            y: 20
            width: section.width - 40
            spacing: 18
            SectionHeader { symbol: section.headerSymbol; title: section.header }
            Item { id: holder; width: parent.width; height: childrenRect.height }
        }
    }

    // The first line of every settings section: the symbol in a frame 28 pt wide, then the title.
    component SectionHeader: Row {
        id: sectionHeader
        property string symbol
        property string title
        spacing: 8
        SymbolIcon {
            width: 28
            anchors.verticalCenter: parent.verticalCenter
            symbol: sectionHeader.symbol; size: 21; weight: Font.DemiBold; color: view.appGreen
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: sectionHeader.title
            font.family: Theme.fontFamily; font.pixelSize: Theme.headlineSize; font.weight: Font.DemiBold; color: Theme.primary
        }
    }

    // One line of settings: a label column that takes what is left beside a control column
    // exactly 128 pt wide, 24 pt apart, so the controls of every row start at the same place. The
    // control stands level with the title's first line.
    component SettingRow: Item {
        id: settingRow
        property string symbol
        property string title
        default property alias control: controlColumn.data
        readonly property real firstLineCentre: rowSymbol.visible ? Math.max(rowSymbol.height, titleMetrics.height) / 2 : titleMetrics.height / 2
        width: parent ? parent.width : 300
        height: Math.max(label.y + label.height, controlColumn.y + controlColumn.height)
        FontMetrics { id: titleMetrics; font: rowTitle.font }
        Row {
            id: label
            y: Math.max(0, controlColumn.height / 2 - settingRow.firstLineCentre)
            width: settingRow.width - 24 - 128
            spacing: 8
            SymbolIcon {
                id: rowSymbol
                visible: settingRow.symbol !== ""
                width: 28
                symbol: settingRow.symbol; size: 21; weight: Font.DemiBold; color: view.appGreen
            }
            Text {
                id: rowTitle
                y: rowSymbol.visible ? Math.max(0, (rowSymbol.height - titleMetrics.height) / 2) : 0
                width: label.width - (rowSymbol.visible ? rowSymbol.width + label.spacing : 0)
                text: settingRow.title
                wrapMode: Text.Wrap
                font.family: Theme.fontFamily; font.pixelSize: Theme.subheadlineSize; font.weight: Font.Medium; color: Theme.primary
            }
        }
        Row {
            id: controlColumn
            x: settingRow.width - 128
            y: label.y + settingRow.firstLineCentre - height / 2
            width: 128
            spacing: 8
        }
    }

    // A setting row whose control is the switch of one setting.
    component SwitchRow: SettingRow {
        id: switchRow
        property QtObject setting
        property bool switchEnabled: true
        ToggleSwitch {
            enabled: switchRow.switchEnabled
            checked: switchRow.setting ? switchRow.setting.value === true : false
            onToggled: if (switchRow.setting) switchRow.setting.value = checked
        }
    }

    component ItemTile: Rectangle {
        id: itemTile
        property string title
        property string symbol
        property QtObject setting
        height: Math.max(58, tileSymbol.height + 28)
        radius: 12
        color: view.tileFill
        border.width: 1
        border.color: view.tileBorder
        opacity: setting && setting.value === true ? 1 : 0.62
        SymbolIcon { id: tileSymbol; x: 14; width: 30; anchors.verticalCenter: parent.verticalCenter; symbol: itemTile.symbol; size: 24; weight: Font.DemiBold; color: view.appGreen }
        Text {
            anchors.left: tileSymbol.right; anchors.leftMargin: 10
            anchors.right: tileSwitch.left; anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: itemTile.title
            elide: Text.ElideRight
            font.family: Theme.fontFamily; font.pixelSize: Theme.subheadlineSize; font.weight: Font.DemiBold; color: Theme.primary
        }
        ToggleSwitch {
            id: tileSwitch
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            checked: itemTile.setting ? itemTile.setting.value === true : false
            onToggled: if (itemTile.setting) itemTile.setting.value = checked
        }
    }

    component AlertCard: Rectangle {
        id: alertCard
        property string title
        property QtObject enabledSetting
        property QtObject levelSetting
        property int lowest: 5
        property int highest: 100
        readonly property bool on: enabledSetting && enabledSetting.value === true
        height: Math.max(108, alertColumn.height + 32)
        radius: 12
        color: view.tileFill
        border.width: 1
        border.color: view.tileBorder
        opacity: !view.monitorOn ? 0.45 : on ? 1 : 0.62
        Column {
            id: alertColumn
            x: 16
            y: 16
            width: alertCard.width - 32
            spacing: 14
            Item {
                width: parent.width
                height: alertSwitch.height
                Text { anchors.verticalCenter: parent.verticalCenter; text: alertCard.title; font.family: Theme.fontFamily; font.pixelSize: Theme.headlineSize; font.bold: true; color: Theme.primary }
                ToggleSwitch {
                    id: alertSwitch
                    anchors.right: parent.right
                    enabled: view.monitorOn
                    checked: alertCard.on
                    onToggled: alertCard.enabledSetting.value = checked
                }
            }
            Column {
                spacing: 6
                enabled: alertCard.on && view.monitorOn
                opacity: enabled ? 1 : 0.55
                Text { text: qsTr("level_label"); font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize; color: Theme.secondary }
                Row {
                    spacing: 6
                    SettingField {
                        objectName: "alertLevelField"
                        width: 82
                        placeholderText: "90"
                        text: String(alertCard.levelSetting.value)
                        // Stored when the editing ends, as the field's formatter reads it; a text
                        // it does not read puts the stored level back.
                        onEditingFinished: {
                            const level = MonitorText.committedAlertLevel(text, alertCard.lowest, alertCard.highest)
                            if (level !== null)
                                alertCard.levelSetting.value = level
                            text = Qt.binding(() => String(alertCard.levelSetting.value))
                        }
                    }
                    Text { anchors.verticalCenter: parent.verticalCenter; text: "%"; color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: Theme.bodySize }
                }
            }
        }
    }

    // A number box drawn in the screen's own colours: the style's plain field stayed white on the
    // dark surfaces.
    component SettingField: Basic.TextField {
        width: 82
        color: Theme.primary
        placeholderTextColor: Theme.tertiary
        selectionColor: view.appGreen
        selectedTextColor: "white"
        font.family: Theme.fontFamily
        font.pixelSize: Theme.bodySize
        leftPadding: 8; rightPadding: 8; topPadding: 6; bottomPadding: 6
        background: Rectangle {
            radius: 6
            color: Look.premium ? Theme.premiumGreenBase : Theme.controlBackground
            border.width: 1
            border.color: parent.activeFocus ? view.appGreen : Look.alpha(Theme.secondary, 0.25)
        }
    }

    component RoundButton: Item {
        id: roundButton
        property string symbol
        property bool highlighted: false
        property color tint: view.appGreen
        property string help
        property real symbolSize: 13
        signal clicked()
        signal hoverChanged(bool entering)
        width: 28
        height: 28
        Rectangle {
            anchors.fill: parent
            radius: 14
            color: roundButton.highlighted ? Look.alpha(roundButton.tint, 0.16) : Look.alpha(Theme.secondary, 0.1)
            border.width: 1
            border.color: roundButton.highlighted ? Look.alpha(roundButton.tint, 0.55) : Look.alpha(Theme.secondary, 0.16)
            scale: roundButton.highlighted ? 1.1 : 1.0
            Behavior on scale { enabled: view.transitions; NumberAnimation { duration: hoverSpring.duration; easing.type: hoverSpring.easing.type; easing.overshoot: hoverSpring.easing.overshoot } }
            Behavior on color { enabled: view.transitions; ColorAnimation { duration: hoverSpring.duration; easing.type: Easing.OutCubic } }
            Behavior on border.color { enabled: view.transitions; ColorAnimation { duration: hoverSpring.duration; easing.type: Easing.OutCubic } }
        }
        SymbolIcon {
            anchors.centerIn: parent
            symbol: roundButton.symbol; size: roundButton.symbolSize; weight: Font.DemiBold
            color: roundButton.highlighted ? roundButton.tint : Theme.secondary
            Behavior on color { enabled: view.transitions; ColorAnimation { duration: hoverSpring.duration; easing.type: Easing.OutCubic } }
        }
        PressArea {
            anchors.fill: parent
            hoverEnabled: true
            onEntered: roundButton.hoverChanged(true)
            onExited: roundButton.hoverChanged(false)
            onClicked: roundButton.clicked()
        }
        Basic.ToolTip.visible: roundButton.help !== "" && roundButton.highlighted
        Basic.ToolTip.text: roundButton.help
        Basic.ToolTip.delay: 700
    }

    component MetricCard: CardBackground {
        id: metric
        property string cardId
        property string title
        property string symbol
        property real symbolSize: 25
        property color tint: view.appGreen
        property QtObject expandedSetting
        property string value
        property bool hasRing: true
        property real ring: 0
        property var rows: []
        property var rates: []
        property bool resettable: false
        property string listKey
        property string listTitle
        property bool listOpen: false
        property var processes: []
        property var assertions: []
        property bool assertionList: false
        property bool loading: false
        property bool cpuValues: false
        signal reset()
        readonly property bool expanded: expandedSetting ? expandedSetting.value === true : true
        height: metricColumn.height + 36

        Column {
            id: metricColumn
            x: 18
            y: 18
            width: metric.width - 36
            spacing: 16

            Item {
                width: parent.width
                height: 28
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    SymbolIcon { width: metric.symbolSize * 1.2; symbol: metric.symbol; size: metric.symbolSize; weight: Font.DemiBold; color: metric.tint }
                    Text { anchors.verticalCenter: parent.verticalCenter; text: metric.title; font.family: Theme.fontFamily; font.pixelSize: Theme.title3Size; font.bold: true; color: Theme.primary }
                    Text { anchors.verticalCenter: parent.verticalCenter; visible: !metric.expanded && metric.value !== ""; text: metric.value; font.family: Theme.fontFamily; font.pixelSize: Theme.title3Size; font.bold: true; color: Theme.secondary }
                }
                Row {
                    anchors.right: parent.right
                    spacing: 8
                    RoundButton {
                        visible: metric.resettable
                        symbol: "arrow.clockwise"
                        tint: metric.tint
                        help: qsTr("system_monitor_reset_metrics")
                        highlighted: view.hoveredResetCardID === metric.cardId
                        onHoverChanged: (entering) => view.hoveredResetCardID = MonitorText.hover(view.hoveredResetCardID, metric.cardId, entering)
                        onClicked: metric.reset()
                    }
                    RoundButton {
                        symbol: metric.expanded ? "chevron.up" : "chevron.down"
                        symbolSize: 14
                        tint: metric.tint
                        highlighted: view.hoveredCardID === metric.cardId
                        onHoverChanged: (entering) => view.hoveredCardID = MonitorText.hover(view.hoveredCardID, metric.cardId, entering)
                        onClicked: if (metric.expandedSetting) metric.expandedSetting.value = !metric.expanded
                    }
                }
            }

            // The body comes down from under the header and fades in as the card expands (0.5 s,
            // eased in and out), and goes the same way back.
            Reveal {
                open: metric.expanded
                width: parent.width
                duration: 500
                Column {
                    width: parent.width
                    spacing: metric.cardId === "network" ? 10 : 12
                    Row {
                        visible: metric.rates.length === 2
                        spacing: 18
                        // Counted, not given the values: a new list each sample would build the
                        // delegates again every second.
                        Repeater {
                            model: metric.rates.length === 2 ? 2 : 0
                            delegate: Row {
                                required property int index
                                spacing: 6
                                SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: index === 0 ? "arrow.up.circle.fill" : "arrow.down.circle.fill"; size: 15; color: view.appGreen }
                                Text { text: MonitorText.rate(metric.rates[index] || 0); font.family: "monospace"; font.pixelSize: 14; font.weight: Font.DemiBold; color: Theme.primary }
                            }
                        }
                    }
                    Row {
                        width: parent.width
                        spacing: 16
                        Item {
                            visible: metric.hasRing
                            width: 74
                            height: 74
                            UsageRing { anchors.fill: parent; value: metric.ring; tint: metric.tint }
                        }
                        Column {
                            width: parent.width - (metric.hasRing ? 90 : 0)
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 8
                            // The rows are counted and each reads its own entry: the cards' rows are
                            // made again at every sample, and a list model would build every row again.
                            Repeater {
                                model: metric.rows.length
                                delegate: Item {
                                    required property int index
                                    readonly property var entry: metric.rows[index] || ({ label: "", value: "" })
                                    width: parent.width
                                    height: Math.max(rowLabel.height, rowValue.height)
                                    Text { id: rowLabel; width: 105; text: entry.label; font.family: Theme.fontFamily; font.pixelSize: Theme.subheadlineSize; font.weight: Font.DemiBold; color: Theme.secondary; elide: Text.ElideRight }
                                    Text { id: rowValue; x: 113; width: parent.width - 113; text: entry.value; font.family: Theme.fontFamily; font.pixelSize: Theme.subheadlineSize; font.weight: Font.DemiBold; color: Theme.primary; elide: Text.ElideRight }
                                }
                            }
                        }
                    }

                    // The list section: its button, then the box while open.
                    Rectangle {
                        width: parent.width
                        height: 26
                        radius: 6
                        color: Look.alpha(Theme.secondary, 0.08)
                        Row {
                            anchors.centerIn: parent
                            spacing: 6
                            SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: metric.listOpen ? "chevron.up" : "chevron.down"; size: 11; weight: Font.Bold; color: view.appGreen }
                            Text { text: metric.listTitle; font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize; font.weight: Font.DemiBold; color: view.appGreen }
                        }
                        PressArea { anchors.fill: parent; onClicked: if (view.screen) view.screen.toggleList(metric.listKey) }
                    }
                    // The box comes down from under its button and fades in, with a short spring.
                    Reveal {
                        open: metric.listOpen
                        width: parent.width
                        duration: listSpring.duration
                        easingType: listSpring.easing.type
                        overshoot: listSpring.easing.overshoot
                        Rectangle {
                            width: parent.width
                            height: listColumn.height + 20
                            radius: 8
                            color: Look.alpha(Theme.secondary, 0.06)
                            Column {
                                id: listColumn
                                x: 10
                                y: 10
                                width: parent.width - 20
                                spacing: 6
                                readonly property int count: metric.assertionList ? metric.assertions.length : metric.processes.length
                                PremiumLoadingSpinner { visible: listColumn.count === 0 && metric.loading; width: 16; height: 16 }
                                Text {
                                    visible: listColumn.count === 0 && !metric.loading
                                    text: metric.assertionList ? qsTr("system_monitor_no_sleep_assertions") : qsTr("system_monitor_no_process_data")
                                    font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize; color: Theme.secondary
                                }
                                Repeater {
                                    model: metric.assertionList ? [] : metric.processes
                                    delegate: ProcessRow { required property var modelData; width: listColumn.width; row: modelData; cpuValue: metric.cpuValues }
                                }
                                Repeater {
                                    model: metric.assertionList ? metric.assertions : []
                                    delegate: Row {
                                        required property var modelData
                                        spacing: 8
                                        SymbolIcon { width: 16; symbol: "moon.zzz.fill"; size: 12; color: view.appGreen }
                                        Text { text: modelData.name; font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize; font.weight: Font.DemiBold; color: Theme.primary }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
        Connections {
            target: metric
            function onReset() {}
        }
    }

    // Shows its content while `open`: with transitions on, the content slides down from the top
    // edge and fades in as the reveal grows to its height (and back as it closes); without them
    // it is there or gone at once.
    component Reveal: Item {
        id: reveal
        property bool open: false
        property int duration: 500
        property int easingType: Easing.InOutQuad
        property real overshoot: 0
        default property alias body: revealBody.data
        property real progress: open ? 1 : 0
        Behavior on progress {
            enabled: view.transitions
            NumberAnimation { duration: reveal.duration; easing.type: reveal.easingType; easing.overshoot: reveal.overshoot }
        }
        readonly property real shown: Math.max(0, Math.min(1, progress))
        visible: shown > 0
        clip: shown < 1
        height: revealBody.height * shown
        Item {
            id: revealBody
            width: reveal.width
            height: childrenRect.height
            y: -(1 - reveal.shown) * height
            opacity: reveal.shown
        }
    }

    component ProcessRow: Item {
        id: processRow
        property var row
        property bool cpuValue: false
        readonly property bool hovered: view.hoveredProcessID === row.pid
        height: 20
        HoverHandler {
            onHoveredChanged: view.hoveredProcessID = hovered ? processRow.row.pid
                : (view.hoveredProcessID === processRow.row.pid ? -1 : view.hoveredProcessID)
        }
        // The icon of the desktop entry that starts the process (a theme name or a file), else
        // the terminal symbol.
        Item {
            id: processSymbol
            width: 16
            height: 16
            anchors.verticalCenter: parent.verticalCenter
            readonly property string icon: processRow.row.icon || ""
            readonly property bool isFile: icon.startsWith("file:")
            IconImage {
                id: processIcon
                anchors.fill: parent
                visible: status === Image.Ready
                name: processSymbol.isFile ? "" : processSymbol.icon
                source: processSymbol.isFile ? processSymbol.icon : ""
                sourceSize: Qt.size(32, 32)
                fillMode: Image.PreserveAspectFit
                smooth: true
                layer.enabled: visible
                layer.effect: RoundedMask { cornerRadius: 3 }
            }
            SymbolIcon { anchors.centerIn: parent; visible: !processIcon.visible; symbol: "terminal"; size: 12; color: Theme.secondary }
        }
        Text {
            anchors.left: processSymbol.right; anchors.leftMargin: 8
            anchors.right: valueText.left; anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: processRow.row.command
            elide: Text.ElideRight
            font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize; font.weight: Font.DemiBold; color: Theme.primary
        }
        Text {
            id: valueText
            anchors.right: terminate.left; anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 48
            horizontalAlignment: Text.AlignRight
            text: processRow.cpuValue ? Number(processRow.row.value).toFixed(1) + "%" : MonitorText.bytes(processRow.row.value)
            font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize; font.bold: true; color: Theme.primary
        }
        Rectangle {
            id: terminate
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            radius: 10
            // Visible, and clickable, only while its row is hovered.
            visible: processRow.hovered
            color: Qt.rgba(view.red.r, view.red.g, view.red.b, 0.16)
            SymbolIcon { anchors.centerIn: parent; symbol: "xmark"; size: 10; weight: Font.Bold; color: Qt.rgba(view.red.r, view.red.g, view.red.b, 0.9) }
            PressArea {
                anchors.fill: parent
                enabled: processRow.hovered
                onClicked: if (view.screen) view.screen.terminate(processRow.row.pid, processRow.row.startTime)
            }
            Basic.ToolTip.visible: processRow.hovered && terminateHover.hovered
            Basic.ToolTip.text: qsTr("system_monitor_terminate_process")
            HoverHandler { id: terminateHover }
        }
    }

    // Drawn by the scene graph from its bound value, so it shows whatever it was made with as soon
    // as it is on screen: a painted canvas showed nothing until its value moved, and the disk's
    // use seldom does (the ring stayed blank when the screen was made again).
    component UsageRing: Shape {
        id: usageRing
        property real value: 0
        property color tint: view.appGreen
        // The arc in steps of 1/500 of the circle (under half a pixel here): memory and disk use
        // move by less than that at most samples, and the arc is laid out again only when it moves.
        readonly property real drawn: Math.round(Math.max(0, Math.min(1, value)) * 500) / 500
        readonly property real radius: width / 2 - 5
        antialiasing: true
        layer.enabled: true
        layer.samples: 4
        ShapePath {
            strokeColor: Look.alpha(Theme.secondary, 0.18)
            strokeWidth: 10
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap
            PathAngleArc {
                centerX: usageRing.width / 2
                centerY: usageRing.height / 2
                radiusX: usageRing.radius
                radiusY: usageRing.radius
                startAngle: 0
                sweepAngle: 360
            }
        }
        ShapePath {
            strokeColor: usageRing.drawn > 0 ? usageRing.tint : "transparent"
            strokeWidth: 10
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: usageRing.width / 2
                centerY: usageRing.height / 2
                radiusX: usageRing.radius
                radiusY: usageRing.radius
                startAngle: -90
                sweepAngle: 360 * usageRing.drawn
            }
        }
        Text {
            anchors.centerIn: parent
            text: MonitorText.percent(usageRing.value)
            font.family: Theme.fontFamily; font.pixelSize: 17; font.bold: true; color: Theme.primary
        }
    }
}
