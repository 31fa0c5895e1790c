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
                // Whatever let the tool through (the skip setting, the intro left on this screen
                // or earlier in this run), it rises into view each time it appears.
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
                                    Rectangle {
                                        id: statusDot
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: 8; height: 8; radius: 4
                                        color: view.hasBattery ? view.accent : Theme.red
                                        // In the premium look a glowing copy lies behind the dot.
                                        Rectangle {
                                            z: -1
                                            anchors.fill: parent
                                            radius: 4
                                            visible: view.premium
                                            color: statusDot.color
                                            layer.enabled: view.premium
                                            layer.effect: PremiumGlow { glowColor: statusDot.color; active: view.premium; glowRadius: 14; glowOpacity: 0.45 }
                                        }
                                    }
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
                        layer.enabled: true
                        layer.effect: EdgeFadeMask { fadeTop: true; fadeBottom: true }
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

                            // Source selector: the two sources side by side; the selection's
                            // capsule glides from one to the other.
                            Item {
                                visible: view.hasBattery || view.selectedSource !== "battery"
                                width: parent.width
                                height: selector.height + 4
                                Rectangle {
                                    id: selector
                                    objectName: "sourceSelector"
                                    readonly property var sources: ["battery", "charger"]
                                    property string hoveringSource: ""
                                    readonly property real itemWidth: (width - 8 - 4) / 2
                                    width: parent.width
                                    height: 30 + 8
                                    radius: height / 2
                                    color: Look.alpha(Theme.secondary, 0.1)
                                    border.width: 1
                                    border.color: Look.alpha(Theme.secondary, 0.16)

                                    component SourceShape: Rectangle {
                                        required property string source
                                        readonly property bool selected: view.selectedSource === source
                                        readonly property bool hovered: selector.hoveringSource === source
                                        // Selected or under the pointer it grows by 2.5 % about its centre,
                                        // by its own size: the software renderer draws a scaled rounded
                                        // rectangle with a seam.
                                        property real grow: selected || hovered ? 1.025 : 1
                                        Behavior on grow { enabled: view.transitions; Spring { response: 0.28; dampingFraction: 0.8 } }
                                        x: 4 + selector.sources.indexOf(source) * (selector.itemWidth + 4) - (grow - 1) * selector.itemWidth / 2
                                        y: 4 - (grow - 1) * 15
                                        width: selector.itemWidth * grow
                                        height: 30 * grow
                                        radius: height / 2
                                    }
                                    // Under each source, its own capsule.
                                    Repeater {
                                        model: selector.sources
                                        delegate: SourceShape {
                                            required property string modelData
                                            source: modelData
                                            color: Look.alpha(Theme.secondary, hovered ? 0.24 : 0.14)
                                            Behavior on color { enabled: view.transitions; ColorAnimation { duration: 280; easing.type: Easing.OutCubic } }
                                        }
                                    }
                                    // The selection, with its shadow.
                                    Rectangle {
                                        objectName: "sourceSelection"
                                        x: 4 + selector.sources.indexOf(view.selectedSource) * (selector.itemWidth + 4) - 0.0125 * selector.itemWidth
                                        y: 4 - 0.375
                                        width: selector.itemWidth * 1.025
                                        height: 30 * 1.025
                                        radius: height / 2
                                        color: view.accent
                                        Behavior on x { enabled: view.transitions; Spring { response: 0.34; dampingFraction: 0.82 } }
                                        layer.enabled: true
                                        layer.effect: Shadow { shadowColor: Look.alpha(view.accent, 0.32); shadowRadius: 6; offsetY: 2 }
                                    }
                                    // Each source's name and outline, and what the pointer does there.
                                    Repeater {
                                        model: selector.sources
                                        delegate: SourceShape {
                                            id: sourceItem
                                            required property string modelData
                                            source: modelData
                                            objectName: "source_" + modelData
                                            color: "transparent"
                                            border.width: 1
                                            border.color: selected ? Look.alpha(view.accent, 0.82) : Look.alpha(Theme.secondary, hovered ? 0.26 : 0.16)
                                            Behavior on border.color { enabled: view.transitions; ColorAnimation { duration: 280; easing.type: Easing.OutCubic } }
                                            Text {
                                                anchors.centerIn: parent
                                                text: qsTr(sourceItem.source === "battery" ? "battery_source_battery" : "battery_source_charger")
                                                font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.DemiBold
                                                color: sourceItem.selected ? "white" : sourceItem.hovered ? Look.alpha(Theme.primary, 0.86) : Theme.secondary
                                                Behavior on color { enabled: view.transitions; ColorAnimation { duration: 280; easing.type: Easing.OutCubic } }
                                            }
                                            HoverHandler {
                                                onHoveredChanged: {
                                                    if (hovered)
                                                        selector.hoveringSource = sourceItem.source
                                                    else if (selector.hoveringSource === sourceItem.source)
                                                        selector.hoveringSource = ""
                                                }
                                            }
                                            PressArea { anchors.fill: parent; onClicked: view.selectedSource = sourceItem.source }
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

                            Item {
                                visible: view.hasBattery
                                width: parent.width
                                height: efficiencyCard.implicitHeight + 6
                                BatteryEfficiencyCardView {
                                    id: efficiencyCard
                                    objectName: "efficiencyCard"
                                    y: 6
                                    visible: view.hasBattery
                                    width: parent.width
                                    height: implicitHeight
                                    manager: view.manager
                                    accent: view.accent
                                }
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
                                border.color: view.isResetHovered ? Look.alpha(view.accent, 0.45) : Look.alpha(view.accent, 0)
                                Behavior on color { enabled: view.transitions; ColorAnimation { duration: 250; easing.type: Easing.OutCubic } }
                                Behavior on border.color { enabled: view.transitions; ColorAnimation { duration: 250; easing.type: Easing.OutCubic } }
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
                            id: applyButton
                            objectName: "applyButton"
                            readonly property bool usable: view.manager !== null && view.manager.canApply === true
                            implicitWidth: applyRow.implicitWidth + 64
                            implicitHeight: applyRow.implicitHeight + 28
                            scale: usable && view.isApplyHovered ? 1.035 : 1
                            Behavior on scale { enabled: view.transitions; Spring { response: 0.25; dampingFraction: 0.78 } }
                            readonly property bool hot: usable && view.isApplyHovered
                            Rectangle {
                                anchors.fill: parent
                                radius: height / 2
                                color: parent.usable ? (view.isApplyHovered ? Look.alpha(view.accent, 0.88) : view.accent) : Look.alpha(Theme.secondary, 0.5)
                                border.width: 1
                                border.color: parent.hot ? Look.alpha("white", 0.35) : Look.alpha("white", 0)
                                Behavior on color { enabled: view.transitions; ColorAnimation { duration: 250; easing.type: Easing.OutCubic } }
                                Behavior on border.color { enabled: view.transitions; ColorAnimation { duration: 250; easing.type: Easing.OutCubic } }
                                // The premium look's glow under the pointer.
                                layer.enabled: applyGlow.on
                                layer.effect: PremiumGlow { glowColor: view.accent; active: view.premium; glowRadius: 14; glowOpacity: 0.45 }
                            }
                            // Off only after the hover event: see LayerSwitch.
                            LayerSwitch { id: applyGlow; when: view.premium && applyButton.hot }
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
