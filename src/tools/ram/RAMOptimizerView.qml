import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import QtQuick.Shapes
import Sorvana.Ui
import Sorvana.Core

// The RAM optimizer: its intro, then the memory gauge with the swap ring, the pressure badge, the
// four figures and the button that frees memory. `manager` is the scene's RAMOptimizerManager
// (or anything with the same properties); every number is read from it.
Item {
    id: view

    property QtObject manager: null
    // The main window's state (its scan queue), given by the detail pane when the screen is made.
    property QtObject windowState: null

    readonly property color appGreen: Qt.rgba(0.12, 0.65, 0.25, 1)
    readonly property color usedOrange: Qt.rgba(0.85, 0.40, 0.00, 1)
    readonly property color inactiveBlue: Qt.rgba(10 / 255, 132 / 255, 1, 1)
    readonly property color swapPurple: Qt.rgba(0.60, 0.40, 0.80, 1)

    readonly property bool premium: AppSettings.appVisual.value === "premium"
    readonly property bool transitions: AppSettings.enableTransitions.value === true

    property bool pulseAnimation: false
    property bool forceIntro: false
    property bool introDismissedThisSession: false
    property bool isVisible: false
    property bool hoveringDeep: false
    // Known as the screen is made: a screen whose intro was passed earlier opens on its tool.
    property bool startedThisLaunch: ToolIntroRules.hasSessionKey("ram")

    ToolIntroFace {
        id: introRule
        forced: view.forceIntro; skipped: AppSettings.skipIntro_ram.value === true
        startedThisLaunch: view.startedThisLaunch; dismissedThisSession: view.introDismissedThisSession
    }
    readonly property bool showingIntro: introRule.showsIntro
    readonly property bool optimizing: manager !== null && manager.isOptimizing === true
    readonly property real total: manager ? manager.totalRAM : 0

    function startFromIntro() {
        forceIntro = false
        introDismissedThisSession = true
        if (manager)
            manager.startMonitoring()
    }
    function updatePulse() { pulseAnimation = Look.appActive && premium }
    Connections {
        target: Look
        function onAppActiveChanged() { Look.appActive ? view.updatePulse() : (view.pulseAnimation = false) }
    }

    ToolFaceLoader {
        id: face
        anchors.fill: parent
        showingIntro: view.showingIntro
        intro: introFace
        tool: toolFace
        springResponse: 1.0
        springDamping: 0.88
    }

    Component {
        id: introFace
        ToolIntroView {
            objectName: "ram_intro"
            title: qsTr("ram_optimizer_title")
            sessionKey: "ram"
            description: qsTr("ram_optimizer_intro_description")
            icon: "memorychip"
            color: view.appGreen
            skipIntroSetting: AppSettings.skipIntro_ram
            requiresConfirmation: view.forceIntro
            actionTitle: qsTr("tool_intro_start_analysis")
            animateEntrance: true
            onStarted: view.startFromIntro()
        }
    }

    // One section of the page: fades in and rises by 20 points, after its own delay.
    component Section: RisingSection {
        property bool alwaysAnimated: false
        shown: view.isVisible
        animated: view.transitions || alwaysAnimated
    }

    // A ring from the top, clockwise, over `fraction` of the circle.
    component Ring: Shape {
        id: ring
        property real diameter: 200
        property real lineWidth: 24
        property real fraction: 1
        property color strokeColor: "white"
        // One pixel of the ring's arc as a share of the circle: the least move worth a frame.
        readonly property real pixelShare: 1 / (Math.PI * (diameter - lineWidth))
        width: diameter
        height: diameter
        antialiasing: true
        // Multisampled where there is a graphics device; the software renderer has no samples to
        // take and would only paint the ring into a layer of its own before painting it again.
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.samples: 4
        ShapePath {
            strokeColor: ring.strokeColor
            strokeWidth: ring.lineWidth
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap
            joinStyle: ShapePath.MiterJoin
            PathAngleArc {
                centerX: ring.diameter / 2
                centerY: ring.diameter / 2
                radiusX: (ring.diameter - ring.lineWidth) / 2
                radiusY: (ring.diameter - ring.lineWidth) / 2
                startAngle: -90
                sweepAngle: 360 * Math.max(0, Math.min(1, ring.fraction))
            }
        }
    }

    component StatItem: Column {
        property string title
        property string value
        property string percent
        property color dotColor
        spacing: 4
        Rectangle { anchors.horizontalCenter: parent.horizontalCenter; width: 8; height: 8; radius: 4; color: dotColor }
        Text { anchors.horizontalCenter: parent.horizontalCenter; text: title; font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize; color: Theme.secondary }
        Text { anchors.horizontalCenter: parent.horizontalCenter; text: value; font.family: Theme.fontFamily; font.pixelSize: Theme.headlineSize; font.weight: Font.DemiBold; color: Theme.primary }
        Text { anchors.horizontalCenter: parent.horizontalCenter; text: percent; font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize - 1; color: Theme.secondary }
    }

    Component {
        id: toolFace
        Item {
            objectName: "ram_tool"
            Component.onCompleted: {
                if (view.manager)
                    view.manager.startMonitoring()
                view.isVisible = false
                appearTimer.interval = view.transitions ? 80 : 0
                appearTimer.restart()
                view.updatePulse()
            }
            Component.onDestruction: {
                view.isVisible = false
                view.pulseAnimation = false
            }
            Timer { id: appearTimer; onTriggered: view.isVisible = true }

            ZirezuvDetailBackground { anchors.fill: parent; visible: view.premium; appGreen: view.appGreen }
            Rectangle { anchors.fill: parent; visible: !view.premium; color: Theme.windowBackground }

            ColumnLayout {
                anchors.fill: parent
                spacing: 0

                // Header block.
                Section {
                    z: 10
                    Layout.fillWidth: true
                    Layout.topMargin: 22
                    Layout.bottomMargin: 16
                    Layout.leftMargin: 30
                    Layout.rightMargin: 30
                    implicitHeight: headerColumn.implicitHeight
                    Column {
                        id: headerColumn
                        width: parent.width
                        spacing: 16
                        Row {
                            spacing: 16
                            ToolHeaderSymbol {
                                objectName: "headerSymbol"
                                anchors.verticalCenter: parent.verticalCenter
                                symbol: "memorychip"
                                color: view.appGreen
                                onIntroRequested: view.forceIntro = true
                            }
                            Column {
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 4
                                Text { text: qsTr("ram_optimizer_title"); font.family: Theme.fontFamily; font.pixelSize: Theme.largeTitleSize; font.bold: true; color: Theme.primary }
                                Text { text: qsTr("ram_optimizer_subtitle"); font.family: Theme.fontFamily; font.pixelSize: Theme.subheadlineSize; color: Theme.secondary }
                            }
                        }
                        ToolHeaderDivider { width: parent.width; accent: view.appGreen; plainColor: Theme.tertiary; plainOpacity: 0.55 }
                    }
                }

                Flickable {
                    id: scroll
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    contentWidth: width
                    contentHeight: Math.max(height, content.implicitHeight)
                    boundsBehavior: Flickable.StopAtBounds

                    Column {
                        id: content
                        width: Math.min(scroll.width, 640)
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: Math.max(0, (scroll.height - implicitHeight) / 2)
                        spacing: 0

                        Item { width: 1; height: 16 }

                        // The gauge.
                        Section {
                            objectName: "gauge"
                            delay: 150
                            alwaysAnimated: true
                            width: parent.width
                            height: 224 + 32
                            Item {
                                width: 224
                                height: 224
                                anchors.horizontalCenter: parent.horizontalCenter
                                Ring {
                                    anchors.centerIn: parent
                                    visible: view.total > 0 && view.manager.swapFraction > 0
                                    diameter: 224
                                    lineWidth: 14
                                    fraction: swapEase.value
                                    strokeColor: view.swapPurple
                                    // Its moves ease in and out over a second, on the window's beat, a frame for each pixel.
                                    BeatEase { id: swapEase; target: view.manager ? view.manager.swapRing : 0; animated: Look.animate; resolution: parent.pixelShare }
                                }
                                Ring { anchors.centerIn: parent; diameter: 200; fraction: 1; strokeColor: view.appGreen }
                                Ring {
                                    anchors.centerIn: parent
                                    diameter: 200
                                    fraction: usedAndInactiveEase.value
                                    strokeColor: view.inactiveBlue
                                    // Its moves ease in and out over a second, on the window's beat, a frame for each pixel.
                                    BeatEase { id: usedAndInactiveEase; target: view.manager ? view.manager.usedAndInactiveRing : 0; animated: Look.animate; resolution: parent.pixelShare }
                                }
                                Ring {
                                    anchors.centerIn: parent
                                    diameter: 200
                                    fraction: usedEase.value
                                    strokeColor: view.usedOrange
                                    // Its moves ease in and out over a second, on the window's beat, a frame for each pixel.
                                    BeatEase { id: usedEase; target: view.manager ? view.manager.usedRing : 0; animated: Look.animate; resolution: parent.pixelShare }
                                }
                                Column {
                                    anchors.centerIn: parent
                                    spacing: 4
                                    Text { anchors.horizontalCenter: parent.horizontalCenter; text: qsTr("ram_optimizer_used_ram"); font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize; color: Theme.secondary }
                                    Text {
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        text: view.manager ? view.manager.byteText(view.manager.usedRAM) : ""
                                        font.family: Theme.fontFamily; font.pixelSize: 32; font.bold: true; color: Theme.primary
                                    }
                                    Text {
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        text: Strings.format(qsTr("ram_optimizer_of_total_format"), [view.manager ? view.manager.byteText(view.total) : ""])
                                        font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize; color: Theme.secondary
                                    }
                                }
                            }
                        }

                        // The pressure badge.
                        Section {
                            objectName: "pressureBadge"
                            delay: 200
                            width: parent.width
                            height: badge.height + 32
                            readonly property int level: view.manager ? view.manager.pressureBadge : 3
                            readonly property color tone: level === 0 ? view.appGreen : level === 1 ? Theme.orange : level === 2 ? Theme.red : Theme.secondary
                            Rectangle {
                                id: badge
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: badgeRow.implicitWidth + 28
                                height: badgeRow.implicitHeight + 12
                                radius: height / 2
                                color: Look.alpha(parent.tone, 0.12)
                                border.width: 1
                                border.color: Look.alpha(parent.tone, 0.35)
                                Row {
                                    id: badgeRow
                                    anchors.centerIn: parent
                                    spacing: 8
                                    SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: view.manager ? view.manager.pressureSymbol : "gauge"; size: 13; color: badge.parent.tone }
                                    Text {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: qsTr(view.manager ? view.manager.pressureTextKey : "ram_pressure_unknown")
                                        font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.Medium; color: Theme.primary
                                    }
                                    Text {
                                        anchors.verticalCenter: parent.verticalCenter
                                        visible: text !== ""
                                        text: view.manager ? view.manager.pressurePercentText : ""
                                        font.family: Theme.fontFamily; font.pixelSize: 13; font.bold: true; color: badge.parent.tone
                                    }
                                }
                            }
                        }

                        // The four figures.
                        Section {
                            objectName: "figures"
                            delay: 240
                            width: parent.width
                            height: figures.implicitHeight + 16
                            Row {
                                id: figures
                                anchors.horizontalCenter: parent.horizontalCenter
                                spacing: 40
                                StatItem { title: qsTr("ram_optimizer_free"); dotColor: view.appGreen
                                    value: view.manager ? view.manager.byteText(view.manager.freeRAM) : ""
                                    percent: view.manager ? view.manager.percentText(view.manager.freeRAM) : "" }
                                StatItem { title: qsTr("ram_optimizer_used"); dotColor: view.usedOrange
                                    value: view.manager ? view.manager.byteText(view.manager.usedRAM) : ""
                                    percent: view.manager ? view.manager.percentText(view.manager.usedRAM) : "" }
                                StatItem { title: qsTr("ram_optimizer_inactive"); dotColor: view.inactiveBlue
                                    value: view.manager ? view.manager.byteText(view.manager.inactiveRAM) : ""
                                    percent: view.manager ? view.manager.percentText(view.manager.inactiveRAM) : "" }
                                StatItem { title: qsTr("ram_optimizer_swap"); dotColor: view.swapPurple
                                    value: view.manager ? view.manager.byteText(view.manager.swapUsed) : ""
                                    percent: view.manager ? view.manager.percentText(view.manager.swapUsed) : "" }
                            }
                        }

                        // The action button.
                        Section {
                            delay: 320
                            width: parent.width
                            height: button.height + (failure.visible ? failure.implicitHeight + 12 : 0)
                            Item {
                                id: button
                                objectName: "freeRamButton"
                                anchors.horizontalCenter: parent.horizontalCenter
                                anchors.top: parent.top
                                width: label.implicitWidth + 60
                                height: label.implicitHeight + 28
                                enabled: !view.optimizing
                                scale: view.hoveringDeep ? 1.05 : 1.0
                                Behavior on scale { enabled: view.transitions; Spring { response: 0.3; dampingFraction: 0.7 } }
                                // 0 to 1: how much of the capsule's glow shows. It swings while the
                                // pulse runs and stays full under the pointer. The software renderer
                                // draws no glow: there the pulse does not run, else it would draw the
                                // window sixty times a second with nothing seen changing.
                                readonly property bool glowDrawn: GraphicsInfo.api !== GraphicsInfo.Unknown && GraphicsInfo.api !== GraphicsInfo.Software
                                property real pulsePhase: 0
                                property real hoverGlow: view.hoveringDeep ? 1 : 0
                                Behavior on hoverGlow { enabled: view.transitions; Spring { response: 0.3; dampingFraction: 0.7 } }
                                readonly property real glowAmount: Math.max(hoverGlow, pulsePhase)
                                SequentialAnimation on pulsePhase {
                                    running: view.pulseAnimation && view.transitions && button.glowDrawn
                                    loops: Animation.Infinite
                                    NumberAnimation { to: 1; duration: 1500; easing.type: Easing.InOutQuad }
                                    NumberAnimation { to: 0; duration: 1500; easing.type: Easing.InOutQuad }
                                    onRunningChanged: if (!running) button.pulsePhase = 0
                                }
                                // The second glow, around the whole label, only under the pointer.
                                layer.enabled: button.glowDrawn
                                layer.effect: PremiumGlow { glowColor: view.appGreen; active: view.premium && view.hoveringDeep; glowRadius: 12; glowOpacity: 0.6 }
                                Rectangle {
                                    anchors.fill: parent
                                    radius: height / 2
                                    color: view.appGreen
                                    layer.enabled: button.glowDrawn
                                    layer.effect: Shadow {
                                        shadowColor: view.premium ? Look.alpha(view.appGreen, 0.6 * button.glowAmount) : "transparent"
                                        shadowRadius: 12 * button.glowAmount
                                    }
                                }
                                Row {
                                    id: label
                                    anchors.centerIn: parent
                                    // 4 points more after the spinner than after the chip.
                                    spacing: view.optimizing ? 12 : 8
                                    PremiumLoadingSpinner {
                                        anchors.verticalCenter: parent.verticalCenter
                                        visible: view.optimizing
                                        isAnimating: view.optimizing
                                        size: 16
                                        lineWidth: 2.4
                                        tint: "white"
                                    }
                                    SymbolIcon { anchors.verticalCenter: parent.verticalCenter; visible: !view.optimizing; symbol: "memorychip"; size: 20; color: "white" }
                                    Text { anchors.verticalCenter: parent.verticalCenter; text: qsTr("ram_optimizer_title"); font.family: Theme.fontFamily; font.pixelSize: Theme.headlineSize; font.weight: Font.DemiBold; color: "white" }
                                }
                                HoverHandler { onHoveredChanged: view.hoveringDeep = hovered && button.enabled }
                                PressArea { anchors.fill: parent; onClicked: if (button.enabled && view.manager) view.manager.optimize(1) }
                            }
                            // Why the last run freed nothing.
                            Text {
                                id: failure
                                objectName: "failureText"
                                visible: text.length > 0
                                anchors.top: button.bottom
                                anchors.topMargin: 12
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: Math.min(implicitWidth, parent.width - 40)
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.WordWrap
                                text: view.manager ? view.manager.failureText : ""
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.subheadlineSize
                                color: "#ff9f0a"
                            }
                        }
                    }
                }
            }
        }
    }
}
