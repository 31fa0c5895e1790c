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
    readonly property color depthColor: manager ? manager.automaticScanColor : Theme.appGreen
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
            opacity: root.welcomeVisible ? 1 : 0
            Behavior on opacity { enabled: Look.animate; NumberAnimation { duration: 600; easing.type: Easing.OutCubic } }
        }

        Row {
            objectName: "startMainRow"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 80

        MacHealthScoreView {
            objectName: "healthCard"
            anchors.verticalCenter: parent.verticalCenter
            family: root.family
            opacity: root.welcomeVisible ? 1 : 0
            Behavior on opacity { enabled: Look.animate; NumberAnimation { duration: 600; easing.type: Easing.OutCubic } }
        }
        PremiumVerticalDivider {
            anchors.verticalCenter: parent.verticalCenter
            width: 1
            height: 230
            opacity: root.welcomeVisible ? 1 : 0
            Behavior on opacity { enabled: Look.animate; NumberAnimation { duration: 600; easing.type: Easing.OutCubic } }
        }

        Column {
            objectName: "startActions"
            anchors.verticalCenter: parent.verticalCenter
            spacing: 16
            opacity: root.welcomeVisible ? 1 : 0
            Behavior on opacity { enabled: Look.animate; NumberAnimation { duration: 600; easing.type: Easing.OutCubic } }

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
                Row {
                    id: depthRow
                    anchors.centerIn: parent
                    spacing: 4
                    Repeater {
                        model: ["safe", "complete", "deep"]
                        delegate: Rectangle {
                            required property string modelData
                            readonly property bool selected: root.manager && root.manager.automaticScanDepth === modelData
                            width: 84
                            height: 25
                            radius: height / 2
                            color: selected ? root.depthColor : Look.alpha(Theme.secondary, optionArea.containsMouse ? 0.24 : 0.14)
                            border.width: 1
                            border.color: selected ? Look.alpha(root.depthColor, 0.82) : Look.alpha(Theme.secondary, optionArea.containsMouse ? 0.26 : 0.16)
                            scale: selected || optionArea.containsMouse ? 1.045 : 1
                            Behavior on color { enabled: Look.animate; ColorAnimation { duration: 380 } }
                            // The chosen option sits on a small shadow of the depth's colour.
                            layer.enabled: selected
                            layer.effect: Shadow { shadowColor: Look.alpha(root.depthColor, 0.32); shadowRadius: 6; offsetY: 2 }
                            HoverHandler {
                                id: optionHover
                                onHoveredChanged: {
                                    if (hovered)
                                        depthSelector.hoveredDepth = parent.modelData
                                    else if (depthSelector.hoveredDepth === parent.modelData)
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
                                text: qsTr("scan_" + modelData)
                                color: parent.selected ? "white" : optionArea.containsMouse ? Look.alpha(Theme.primary, 0.86) : Theme.secondary
                                font.family: Theme.fontFamily
                                font.pixelSize: 11
                                font.weight: Font.DemiBold
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: 9
                                elide: Text.ElideRight
                            }
                            PressArea {
                                id: optionArea
                                anchors.fill: parent
                                hoverEnabled: true
                                enabled: !root.busy
                                onClicked: if (root.manager) root.manager.automaticScanDepth = parent.modelData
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
