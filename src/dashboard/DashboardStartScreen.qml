import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Shapes
import Sorvana.Ui
import Sorvana.Dashboard

// The dashboard's start screen: the welcome headline over the health card, a divider and the
// action column (the automatic-scan button in the colour of the chosen depth, the depth
// selector, the custom-analysis button and the notice when no tool is shown). The figures and
// every decision come from `manager` (DashboardScreenState); the scans are the window's.
Item {
    id: root
    property QtObject manager: null
    property QtObject windowState: null
    property string family: "macbook"
    signal openCustomScan()

    readonly property bool busy: !!(manager && manager.isDashboardBusy)
    readonly property bool canStart: !!(manager && manager.canStartScan)
    // The card's colour follows the chosen depth, eased over 0.38 s.
    property color depthColor: manager ? manager.automaticScanColor : Theme.appGreen
    Behavior on depthColor { enabled: Look.animate; ColorAnimation { duration: 380; easing.type: Easing.InOutQuad } }
    property bool welcomeVisible: false

    Component.onCompleted: {
        if (manager)
            manager.markFirstLaunch()
        revealTimer.start()
    }
    Timer { id: revealTimer; interval: 100; onTriggered: root.welcomeVisible = true }

    FloatingParticles {
        objectName: "floatingParticles"
        anchors.fill: parent
        visible: Look.premium && Look.transitions && Look.appActive
    }

    Column {
        anchors.centerIn: parent
        spacing: 36

        Text {
            objectName: "welcomeHeadline"
            anchors.horizontalCenter: parent.horizontalCenter
            // A long machine name (or a language without spaces) wraps within the screen
            // instead of running under the sidebar.
            width: Math.min(implicitWidth, root.width - 80)
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            text: root.manager ? root.manager.welcomeText : ""
            color: Theme.primary
            font.family: Theme.fontFamily
            font.pixelSize: 32
            font.bold: true
            // Raised 10 pt while hidden; it comes in 0.2 s after the screen.
            opacity: root.welcomeVisible ? 1 : 0
            Behavior on opacity { enabled: Look.animate; DelayedEaseOut { delay: 200; duration: 600 } }
            transform: Translate {
                y: root.welcomeVisible ? 0 : -10
                Behavior on y { enabled: Look.animate; DelayedEaseOut { delay: 200; duration: 600 } }
            }
        }

        Row {
            objectName: "startMainRow"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 80
            // The row fades in over 0.8 s; in it the health card, the divider and the actions
            // come in after their own delays, the card and the actions rising 20 pt.
            opacity: root.welcomeVisible ? 1 : 0
            Behavior on opacity { enabled: Look.animate; DelayedEaseOut { duration: 800 } }

        MacHealthScoreView {
            objectName: "healthCard"
            anchors.verticalCenter: parent.verticalCenter
            family: root.family
            opacity: root.welcomeVisible ? 1 : 0
            Behavior on opacity { enabled: Look.animate; DelayedEaseOut { delay: 280; duration: 600 } }
            transform: Translate {
                y: root.welcomeVisible ? 0 : 20
                Behavior on y { enabled: Look.animate; DelayedEaseOut { delay: 280; duration: 600 } }
            }
        }
        PremiumVerticalDivider {
            anchors.verticalCenter: parent.verticalCenter
            width: 1
            height: 230
            opacity: root.welcomeVisible ? 1 : 0
            Behavior on opacity { enabled: Look.animate; DelayedEaseOut { delay: 280; duration: 600 } }
        }

        Column {
            objectName: "startActions"
            anchors.verticalCenter: parent.verticalCenter
            spacing: 16
            opacity: root.welcomeVisible ? 1 : 0
            Behavior on opacity { enabled: Look.animate; DelayedEaseOut { delay: 350; duration: 600 } }
            transform: Translate {
                y: root.welcomeVisible ? 0 : 20
                Behavior on y { enabled: Look.animate; DelayedEaseOut { delay: 350; duration: 600 } }
            }

            // The automatic scan, in the colour of the chosen depth: a capsule washed from its
            // top-leading to its bottom-trailing corner, lifted on a shadow of that colour while
            // it can start, and (glass look) glowing while the pointer is on it.
            Item {
                id: autoScan
                objectName: "automaticScanButton"
                anchors.horizontalCenter: parent.horizontalCenter
                width: autoRow.implicitWidth + 68
                height: autoRow.implicitHeight + 28
                readonly property bool hovered: autoArea.containsMouse && Look.transitions
                opacity: root.busy ? 0.45 : 1
                scale: root.canStart && hovered ? 1.035 : 1
                Behavior on scale { enabled: Look.animate; Spring { response: 0.3; dampingFraction: 0.82 } }
                layer.enabled: Look.premium && root.canStart && hovered
                layer.effect: PremiumGlow { glowColor: root.depthColor; active: Look.premium && root.canStart && autoScan.hovered; glowRadius: 10; glowOpacity: 0.3 }
                Item {
                    anchors.fill: parent
                    layer.enabled: root.canStart
                    layer.effect: Shadow { shadowColor: Look.alpha(root.depthColor, 0.45); shadowRadius: 16; offsetY: 4 }
                    Shape {
                        id: autoCapsule
                        anchors.fill: parent
                        readonly property real r: height / 2
                        ShapePath {
                            strokeWidth: -1
                            fillGradient: LinearGradient {
                                x1: 0; y1: 0; x2: autoCapsule.width; y2: autoCapsule.height
                                GradientStop { position: 0; color: root.canStart ? root.depthColor : Look.alpha(Theme.secondary, 0.22) }
                                GradientStop { position: 1; color: root.canStart ? Look.alpha(root.depthColor, 0.78) : Look.alpha(Theme.secondary, 0.14) }
                            }
                            startX: autoCapsule.r; startY: 0
                            PathLine { x: autoCapsule.width - autoCapsule.r; y: 0 }
                            PathArc { x: autoCapsule.width - autoCapsule.r; y: autoCapsule.height; radiusX: autoCapsule.r; radiusY: autoCapsule.r }
                            PathLine { x: autoCapsule.r; y: autoCapsule.height }
                            PathArc { x: autoCapsule.r; y: 0; radiusX: autoCapsule.r; radiusY: autoCapsule.r }
                        }
                    }
                    // The light band that sweeps across the card every 2.5 s while it can start,
                    // transitions are on and the program is active: half the card wide, leaning
                    // 12 degrees, white at most at 0.2 in its middle and clear at its edges. It
                    // is the capsule filled with a gradient across the band, so it never leaves
                    // the card's shape; it steps on the window's ambient beat and stands still
                    // where it cannot be seen.
                    Shape {
                        id: shimmer
                        objectName: "automaticScanShimmer"
                        anchors.fill: parent
                        visible: shimmerClock.running
                        readonly property real r: height / 2
                        // -1 to 1 across 2.5 s, from the left of the card to its right.
                        readonly property real phase: -1 + 2 * ((shimmerClock.elapsed % 2500) / 2500)
                        // The band's centre, moved across by the card's width times the phase and
                        // up by its height, and the direction across it (12 degrees from the
                        // horizontal, as the band leans 12 degrees from the vertical).
                        readonly property real cx: width / 2 + width * phase
                        readonly property real cy: height / 2 - height
                        readonly property real ux: Math.cos(0.20943951023931956)
                        readonly property real uy: Math.sin(0.20943951023931956)
                        readonly property real half: width / 4
                        ShapePath {
                            strokeWidth: -1
                            fillGradient: LinearGradient {
                                x1: shimmer.cx - shimmer.half * shimmer.ux; y1: shimmer.cy - shimmer.half * shimmer.uy
                                x2: shimmer.cx + shimmer.half * shimmer.ux; y2: shimmer.cy + shimmer.half * shimmer.uy
                                GradientStop { position: 0; color: "transparent" }
                                GradientStop { position: 0.25; color: Qt.rgba(1, 1, 1, 0) }
                                GradientStop { position: 0.5; color: Qt.rgba(1, 1, 1, 0.2) }
                                GradientStop { position: 0.75; color: Qt.rgba(1, 1, 1, 0) }
                                GradientStop { position: 1; color: "transparent" }
                            }
                            startX: shimmer.r; startY: 0
                            PathLine { x: shimmer.width - shimmer.r; y: 0 }
                            PathArc { x: shimmer.width - shimmer.r; y: shimmer.height; radiusX: shimmer.r; radiusY: shimmer.r }
                            PathLine { x: shimmer.r; y: shimmer.height }
                            PathArc { x: shimmer.r; y: 0; radiusX: shimmer.r; radiusY: shimmer.r }
                        }
                        AmbientClock {
                            id: shimmerClock
                            objectName: "automaticScanShimmerClock"
                            running: root.canStart && Look.animate && Look.appActive
                            // Parked at the card's left edge; it starts from there again.
                            onRunningChanged: if (!running) elapsed = 0
                        }
                    }
                    Row {
                        id: autoRow
                        anchors.centerIn: parent
                        spacing: 10
                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            symbol: "play.fill"
                            size: 18
                            color: root.canStart ? "white" : Theme.secondary
                        }
                        Text {
                            text: qsTr("automatic_scan_button")
                            color: root.canStart ? "white" : Theme.secondary
                            font.family: Theme.fontFamily
                            font.pixelSize: 18
                            font.weight: Font.DemiBold
                        }
                    }
                }
                PressArea {
                    id: autoArea
                    anchors.fill: parent
                    hoverEnabled: true
                    enabled: root.canStart
                    onClicked: if (root.canStart && root.windowState) root.windowState.requestGlobalScanFromQml()
                }
                // The help tag shows on a disabled button too: it says what the button would do.
                HoverHandler { id: autoHover }
                Basic.ToolTip.visible: autoHover.hovered
                Basic.ToolTip.delay: 800
                Basic.ToolTip.text: qsTr("automatic_scan_help")
            }

            // The depth the automatic scan runs at.
            Rectangle {
                id: depthSelector
                objectName: "scanDepthSelector"
                anchors.horizontalCenter: parent.horizontalCenter
                width: depthRow.implicitWidth + 8
                height: depthRow.implicitHeight + 8
                radius: height / 2
                opacity: root.busy ? 0.45 : 1
                color: Look.premium ? Qt.rgba(32 / 255, 54 / 255, 41 / 255, 0.62) : Look.alpha(Theme.secondary, 0.08)
                // The selector's help tag, where no option's own tag speaks.
                property string hoveredDepth: ""
                HoverHandler { id: selectorHover }
                Basic.ToolTip.visible: selectorHover.hovered && hoveredDepth === ""
                Basic.ToolTip.delay: 800
                Basic.ToolTip.text: qsTr("scan_depth_selector_help")
                readonly property var depths: ["safe", "complete", "deep"]
                readonly property int selectedIndex: Math.max(0, depths.indexOf(root.manager ? root.manager.automaticScanDepth : "safe"))
                // Three layers over the same places: each option's own capsule and outline, the
                // coloured capsule of the chosen one, which slides to an option when it is chosen,
                // and the options' names over both.
                Row {
                    id: depthRow
                    anchors.centerIn: parent
                    spacing: 4
                    Repeater {
                        model: depthSelector.depths
                        delegate: Rectangle {
                            required property string modelData
                            required property int index
                            readonly property bool selected: index === depthSelector.selectedIndex
                            readonly property bool hovered: depthSelector.hoveredDepth === modelData && !root.busy
                            width: 84
                            height: 25
                            radius: height / 2
                            color: Look.alpha(Theme.secondary, hovered ? 0.24 : 0.14)
                            border.width: 1
                            border.color: selected ? "transparent" : Look.alpha(Theme.secondary, hovered ? 0.26 : 0.16)
                            scale: selected || hovered ? 1.045 : 1
                            Behavior on scale { enabled: Look.animate; Spring { response: 0.28; dampingFraction: 0.8 } }
                        }
                    }
                }
                Rectangle {
                    id: depthSelection
                    objectName: "scanDepthSelection"
                    x: depthRow.x + depthSelector.selectedIndex * (84 + depthRow.spacing)
                    y: depthRow.y
                    width: 84
                    height: 25
                    radius: height / 2
                    scale: 1.045
                    color: root.depthColor
                    border.width: 1
                    border.color: Look.alpha(root.depthColor, 0.82)
                    Behavior on x { enabled: Look.animate; Spring { response: 0.34; dampingFraction: 0.82 } }
                    // The chosen option sits on a small shadow of the depth's colour.
                    layer.enabled: true
                    layer.effect: Shadow { shadowColor: Look.alpha(root.depthColor, 0.32); shadowRadius: 6; offsetY: 2 }
                }
                Row {
                    anchors.centerIn: parent
                    spacing: 4
                    Repeater {
                        model: depthSelector.depths
                        delegate: Item {
                            id: option
                            required property string modelData
                            required property int index
                            objectName: "scanDepthOption_" + modelData
                            readonly property bool selected: index === depthSelector.selectedIndex
                            readonly property bool hovered: depthSelector.hoveredDepth === modelData && !root.busy
                            width: 84
                            height: 25
                            scale: selected || hovered ? 1.045 : 1
                            Behavior on scale { enabled: Look.animate; Spring { response: 0.28; dampingFraction: 0.8 } }
                            HoverHandler {
                                id: optionHover
                                onHoveredChanged: {
                                    if (hovered)
                                        depthSelector.hoveredDepth = option.modelData
                                    else if (depthSelector.hoveredDepth === option.modelData)
                                        depthSelector.hoveredDepth = ""
                                }
                            }
                            Basic.ToolTip.visible: optionHover.hovered
                            Basic.ToolTip.delay: 800
                            Basic.ToolTip.text: qsTr("scan_" + modelData + "_tooltip")
                            Text {
                                anchors.centerIn: parent
                                width: parent.width - 6
                                horizontalAlignment: Text.AlignHCenter
                                text: qsTr("scan_" + option.modelData)
                                color: option.selected ? "white" : option.hovered ? Look.alpha(Theme.primary, 0.86) : Theme.secondary
                                font.family: Theme.fontFamily
                                font.pixelSize: 11
                                font.weight: Font.DemiBold
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: 9
                                elide: Text.ElideRight
                            }
                            PressArea {
                                anchors.fill: parent
                                hoverEnabled: true
                                enabled: !root.busy
                                onClicked: if (root.manager) root.manager.automaticScanDepth = option.modelData
                            }
                        }
                    }
                }
            }

            // The custom analysis: opens the panel of tools to choose from.
            Rectangle {
                id: customButton
                objectName: "customAnalysisButton"
                anchors.horizontalCenter: parent.horizontalCenter
                width: customRow.implicitWidth + 60
                height: customRow.implicitHeight + 24
                radius: height / 2
                readonly property bool hovered: customArea.containsMouse && Look.transitions
                opacity: root.busy ? 0.45 : 1
                color: Look.alpha(Theme.secondary, root.canStart ? 0.42 : 0.18)
                scale: root.canStart && hovered ? 1.035 : 1
                Behavior on scale { enabled: Look.animate; Spring { response: 0.3; dampingFraction: 0.82 } }
                layer.enabled: Look.premium && root.canStart && hovered
                layer.effect: PremiumGlow { glowColor: Theme.secondary; active: Look.premium && root.canStart && customButton.hovered; glowRadius: 10; glowOpacity: 0.2 }
                HoverHandler { id: customHover }
                Basic.ToolTip.visible: customHover.hovered
                Basic.ToolTip.delay: 800
                Basic.ToolTip.text: qsTr("custom_scan_help")
                Row {
                    id: customRow
                    anchors.centerIn: parent
                    spacing: 8
                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "slider.horizontal.3"
                        size: Theme.subheadlineSize
                        color: root.canStart ? "white" : Theme.secondary
                    }
                    Text {
                        text: qsTr("custom_analysis_button")
                        color: root.canStart ? "white" : Theme.secondary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.subheadlineSize
                    }
                }
                PressArea {
                    id: customArea
                    anchors.fill: parent
                    hoverEnabled: true
                    enabled: root.canStart
                    onClicked: if (root.canStart) root.openCustomScan()
                }
            }

            Text {
                objectName: "noToolsNotice"
                visible: !!(root.manager && root.manager.visibleModules.length === 0)
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(360, implicitWidth)
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("no_scan_tools_enabled")
                color: Theme.secondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.captionSize
            }
        }
        }
    }
}
