import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Sorvana.Ui
import Sorvana.Core

// The battery optimizer: its intro, then the header with the status line, the selector of the
// power source, the feature cards of that source, the efficiency card and the bar with reset,
// the result of the last apply and apply. `manager` is the shared BatteryOptimizerManager (or
// anything with the same properties); every rule comes from it.
Item {
    id: view

    property QtObject manager: null
    // The main window's state (its scan queue), given by the detail pane when the screen is made.
    property QtObject windowState: null

    readonly property bool premium: AppSettings.appVisual.value === "premium"
    readonly property bool transitions: AppSettings.enableTransitions.value === true
    readonly property color accent: AppSettings.appAccentColor.value === "AppGreen" ? Qt.rgba(0.12, 0.65, 0.25, 1) : Theme.accent

    property bool forceIntro: false
    property bool introDismissedThisSession: false
    property bool isVisible: false
    property string selectedSource: "battery"
    property bool isResetHovered: false
    property bool isApplyHovered: false

    readonly property bool hasBattery: manager !== null && manager.hasBattery === true
    readonly property bool executing: manager !== null && manager.isExecuting === true
    ToolIntroFace {
        id: introRule
        forced: view.forceIntro; skipped: AppSettings.skipIntro_battery.value === true
        startedThisLaunch: ToolIntroRules.hasSessionKey("battery"); dismissedThisSession: view.introDismissedThisSession
    }
    readonly property bool showingIntro: introRule.showsIntro

    readonly property var features: [
        { feature: "lowPowerMode", batteryOnly: true, title: "battery_low_power_mode_title", desc: "battery_low_power_mode_desc", savingsKey: "battery_impact_high", low: false, icon: "leaf.fill" },
        { feature: "dimDisplay", batteryOnly: true, title: "battery_dim_display_title", desc: "battery_dim_display_desc", savingsKey: "battery_impact_high", low: false, icon: "sun.min.fill" },
        { feature: "powerNap", batteryOnly: false, title: "battery_powernap_title", desc: "battery_powernap_desc", savingsKey: "battery_impact_high", low: false, icon: "powersleep" },
        { feature: "tcpKeepAlive", batteryOnly: false, title: "battery_tcpkeepalive_title", desc: "battery_tcpkeepalive_desc", savingsKey: "battery_impact_high", low: false, icon: "wifi.exclamationmark" },
        { feature: "wakeOnNetworkAccess", batteryOnly: false, title: "battery_womp_title", desc: "battery_womp_desc", savingsKey: "battery_impact_low", low: true, icon: "wake" },
        { feature: "deepSleep", batteryOnly: false, title: "battery_deepsleep_title", desc: "battery_deepsleep_desc", savingsKey: "battery_impact_high", low: false, icon: "moon.zzz.fill" },
    ]

    function leaveIntro() {
        forceIntro = false
        introDismissedThisSession = true
        isVisible = true
    }

    ToolFaceLoader {
        id: face
        anchors.fill: parent
        showingIntro: view.showingIntro
        intro: introFace
        tool: toolFace
    }

    Component {
        id: introFace
        ToolIntroView {
            objectName: "battery_intro"
            title: qsTr("battery_optimizer_title")
            sessionKey: "battery"
            description: qsTr("battery_optimizer_intro_description")
            icon: "battery.100.bolt"
            color: view.accent
            skipIntroSetting: AppSettings.skipIntro_battery
            requiresConfirmation: false
            actionTitle: qsTr("tool_intro_open_tool")
            animateEntrance: true
            onStarted: view.leaveIntro()
        }
    }

    component Rising: RisingSection {
        property bool always: false
        shown: view.isVisible
        animated: view.transitions || always
    }

    Component {
        id: toolFace
        Item {
            objectName: "battery_tool"
            Component.onCompleted: {
                if (view.manager) {
                    view.manager.refreshBatteryDetails()
                    view.manager.loadCommunityStats()
                }
                if (AppSettings.skipIntro_battery.value === true || view.introDismissedThisSession)
                    view.isVisible = true
            }
            Component.onDestruction: view.isVisible = false

            ZirezuvDetailBackground { anchors.fill: parent; visible: view.premium; appGreen: view.accent }
            Rectangle { anchors.fill: parent; visible: !view.premium; color: Theme.windowBackground }

            ColumnLayout {
                anchors.fill: parent
                spacing: 0

                // Header.
                Rising {
                    z: 10
                    Layout.fillWidth: true
                    Layout.topMargin: 22
                    Layout.leftMargin: 30
                    Layout.rightMargin: 30
                    Layout.bottomMargin: 16
                    implicitHeight: headerColumn.implicitHeight
                    Column {
                        id: headerColumn
                        width: parent.width
                        spacing: 16
                        Row {
                            spacing: 16
                            ToolHeaderSymbol {
                                anchors.verticalCenter: parent.verticalCenter
                                symbol: "battery.100.bolt"
                                color: view.accent
                                onIntroRequested: view.forceIntro = true
                            }
                            Column {
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 4
                                Text { text: qsTr("battery_optimizer_title"); font.family: Theme.fontFamily; font.pixelSize: Theme.largeTitleSize; font.bold: true; color: Theme.primary }
                                Row {
                                    objectName: "statusLine"
                                    spacing: 6
                                    Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 8; height: 8; radius: 4; color: view.hasBattery ? view.accent : Theme.red }
                                    Text {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: view.hasBattery ? Strings.format(qsTr("battery_power_status_format"), [view.manager.batteryHealth, qsTr(view.manager.batteryStateKey)])
                                                              : qsTr("no_battery_mac")
                                        font.family: Theme.fontFamily; font.pixelSize: 17; color: Theme.secondary
                                    }
                                }
                            }
                        }
                        ToolHeaderDivider { width: parent.width; accent: view.accent; plainColor: Theme.tertiary; plainOpacity: 0.55 }
                    }
                }

                // Scrolling content.
                Rising {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    delay: 140
                    Flickable {
                        id: scroll
                        anchors.fill: parent
                        clip: true
                        contentWidth: width
                        contentHeight: content.implicitHeight + 48
                        boundsBehavior: Flickable.StopAtBounds
                        Basic.ScrollBar.vertical: Basic.ScrollBar { policy: Basic.ScrollBar.AsNeeded }
                        Column {
                            id: content
                            x: 30
                            y: 16
                            width: scroll.width - 60
                            spacing: 20

                            // No battery, battery selected: the placeholder alone.
                            Column {
                                objectName: "noBattery"
                                visible: !view.hasBattery && view.selectedSource === "battery"
                                width: parent.width
                                height: visible ? Math.max(200, implicitHeight) : 0
                                spacing: 16
                                topPadding: 40
                                SymbolIcon { anchors.horizontalCenter: parent.horizontalCenter; symbol: "xmark.octagon.fill"; size: 48; color: Theme.red }
                                Text { anchors.horizontalCenter: parent.horizontalCenter; text: qsTr("no_battery_mac"); font.family: Theme.fontFamily; font.pixelSize: Theme.title3Size; font.weight: Font.Medium; color: Theme.primary }
                            }

                            // Source selector.
                            Rectangle {
                                objectName: "sourceSelector"
                                visible: view.hasBattery || view.selectedSource !== "battery"
                                width: parent.width
                                height: 38 + 8
                                radius: height / 2
                                color: Look.alpha(Theme.secondary, 0.1)
                                border.width: 1
                                border.color: Look.alpha(Theme.secondary, 0.16)
                                Row {
                                    anchors.fill: parent
                                    anchors.margins: 4
                                    spacing: 4
                                    Repeater {
                                        model: ["battery", "charger"]
                                        delegate: Rectangle {
                                            required property string modelData
                                            readonly property bool selected: view.selectedSource === modelData
                                            width: (parent.width - 4) / 2
                                            height: 38
                                            radius: height / 2
                                            color: selected ? view.accent : Look.alpha(Theme.secondary, sourceHover.hovered ? 0.24 : 0.14)
                                            border.width: 1
                                            border.color: selected ? Look.alpha(view.accent, 0.82) : Look.alpha(Theme.secondary, sourceHover.hovered ? 0.26 : 0.16)
                                            Behavior on color { enabled: view.transitions; ColorAnimation { duration: 200 } }
                                            Text {
                                                anchors.centerIn: parent
                                                text: qsTr(modelData === "battery" ? "battery_source_battery" : "battery_source_charger")
                                                font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.DemiBold
                                                color: parent.selected ? "white" : sourceHover.hovered ? Look.alpha(Theme.primary, 0.86) : Theme.secondary
                                            }
                                            HoverHandler { id: sourceHover }
                                            PressArea { anchors.fill: parent; onClicked: view.selectedSource = modelData }
                                        }
                                    }
                                }
                            }

                            // Feature cards, two columns.
                            GridLayout {
                                objectName: "featureGrid"
                                visible: view.hasBattery || view.selectedSource !== "battery"
                                width: parent.width
                                columns: 2
                                rowSpacing: 14
                                columnSpacing: 14
                                Repeater {
                                    model: view.features.filter(f => !f.batteryOnly || view.selectedSource === "battery")
                                    delegate: BatteryCardRow {
                                        required property var modelData
                                        Layout.fillWidth: true
                                        Layout.fillHeight: true
                                        Layout.preferredWidth: 10
                                        title: qsTr(modelData.title)
                                        description: qsTr(modelData.desc)
                                        icon: modelData.icon
                                        impact: qsTr(modelData.savingsKey)
                                        impactColor: modelData.low ? view.accent : Theme.orange
                                        // Re-read on every change of the profiles.
                                        isOn: view.manager ? (view.manager.hasPendingChanges, view.manager.toggleValue(modelData.feature, view.selectedSource)) : false
                                        isAvailable: view.manager ? (view.manager.hasPendingChanges, view.manager.isSupported(modelData.feature, view.selectedSource)) : false
                                        onToggled: (value) => view.manager.setFeature(modelData.feature, value, view.selectedSource)
                                    }
                                }
                            }

                            BatteryEfficiencyCardView {
                                objectName: "efficiencyCard"
                                visible: view.hasBattery
                                width: parent.width
                                manager: view.manager
                                accent: view.accent
                            }
                        }
                    }
                }

                // Action bar.
                Rising {
                    objectName: "actionBar"
                    Layout.fillWidth: true
                    delay: 200
                    always: true
                    implicitHeight: bar.implicitHeight + 32
                    Rectangle {
                        anchors.fill: parent
                        color: view.premium ? Look.alpha(Qt.rgba(20 / 255, 30 / 255, 25 / 255, 1), 0.9) : Look.alpha(Theme.windowBackground, 0.8)
                        Rectangle { width: parent.width; height: 1; color: view.premium ? Look.alpha(view.accent, 0.2) : Look.alpha("gray", 0.2) }
                    }
                    RowLayout {
                        id: bar
                        anchors.fill: parent
                        anchors.leftMargin: 30
                        anchors.rightMargin: 30
                        anchors.topMargin: 16
                        anchors.bottomMargin: 16
                        Item {
                            objectName: "resetButton"
                            readonly property bool usable: view.manager !== null && view.manager.canReset === true
                            implicitWidth: resetLabel.implicitWidth + 48
                            implicitHeight: resetLabel.implicitHeight + 24
                            opacity: usable ? 1 : 0.5
                            scale: usable && view.isResetHovered ? 1.03 : 1
                            Behavior on scale { enabled: view.transitions; Spring { response: 0.25; dampingFraction: 0.78 } }
                            Rectangle {
                                anchors.fill: parent
                                radius: height / 2
                                color: Look.alpha(Theme.secondary, view.isResetHovered ? 0.2 : 0.1)
                                border.width: 1
                                border.color: view.isResetHovered ? Look.alpha(view.accent, 0.45) : "transparent"
                            }
                            Text { id: resetLabel; anchors.centerIn: parent; text: qsTr("battery_reset_system_defaults"); font.family: Theme.fontFamily; font.pixelSize: Theme.headlineSize; font.weight: Font.DemiBold; color: Theme.primary }
                            HoverHandler { onHoveredChanged: view.isResetHovered = hovered && view.transitions && parent.usable }
                            PressArea { anchors.fill: parent; onClicked: if (parent.usable) view.manager.resetToSystemDefaults() }
                        }
                        Item { Layout.fillWidth: true }
                        Text {
                            objectName: "successMessage"
                            visible: text !== ""
                            Layout.maximumWidth: 260
                            horizontalAlignment: Text.AlignRight
                            wrapMode: Text.WordWrap
                            maximumLineCount: 2
                            text: view.manager ? view.manager.successMessage : ""
                            font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize; color: view.accent
                        }
                        Item {
                            objectName: "applyButton"
                            readonly property bool usable: view.manager !== null && view.manager.canApply === true
                            implicitWidth: applyRow.implicitWidth + 64
                            implicitHeight: applyRow.implicitHeight + 28
                            scale: usable && view.isApplyHovered ? 1.035 : 1
                            Behavior on scale { enabled: view.transitions; Spring { response: 0.25; dampingFraction: 0.78 } }
                            Rectangle {
                                anchors.fill: parent
                                radius: height / 2
                                color: parent.usable ? (view.isApplyHovered ? Look.alpha(view.accent, 0.88) : view.accent) : Look.alpha(Theme.secondary, 0.5)
                                border.width: 1
                                border.color: parent.usable && view.isApplyHovered ? Look.alpha("white", 0.35) : "transparent"
                            }
                            Row {
                                id: applyRow
                                anchors.centerIn: parent
                                spacing: 8
                                PremiumLoadingSpinner { anchors.verticalCenter: parent.verticalCenter; visible: view.executing; isAnimating: view.executing; size: 14; lineWidth: 2; tint: "white" }
                                Text { anchors.verticalCenter: parent.verticalCenter; text: qsTr("battery_apply_changes"); font.family: Theme.fontFamily; font.pixelSize: Theme.headlineSize; font.weight: Font.DemiBold; color: "white" }
                            }
                            HoverHandler { onHoveredChanged: view.isApplyHovered = hovered && view.transitions && parent.usable }
                            PressArea { anchors.fill: parent; onClicked: if (parent.usable) view.manager.applyChanges() }
                        }
                    }
                }
            }
        }
    }
}
