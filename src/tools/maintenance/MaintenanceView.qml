import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Sorvana.Ui
import Sorvana.Core

// System maintenance: its intro, then the header with the rescan button, the spinner while the
// diagnosis runs, the progress while the execution runs, else the task list, and the bar with the
// selection and the execute button. `manager` is the scene's MaintenanceManager (or anything with
// the same properties); the screen keeps no task data of its own.
Item {
    id: view

    property QtObject manager: null
    // The main window's state (its scan queue), given by the detail pane when the screen is made.
    property QtObject windowState: null

    readonly property color appGreen: Qt.rgba(0.12, 0.65, 0.25, 1)
    readonly property color premiumBase: Qt.rgba(20 / 255, 30 / 255, 25 / 255, 1)
    readonly property color premiumCard: Qt.rgba(26 / 255, 42 / 255, 33 / 255, 1)

    readonly property bool premium: AppSettings.appVisual.value === "premium"
    readonly property bool transitions: AppSettings.enableTransitions.value === true

    property bool forceIntro: false
    property bool introDismissedThisSession: false
    property bool isVisible: false
    property bool isExecuteHovered: false
    property bool isRescanHovered: false
    // Known as the screen is made: a screen whose intro was passed earlier opens on its tool.
    property bool startedThisLaunch: ToolIntroRules.hasSessionKey("maintenance")

    readonly property bool scanning: manager !== null && manager.isScanning === true
    readonly property bool executing: manager !== null && manager.isExecuting === true
    readonly property int selectedCount: manager ? manager.selectedCount : 0
    ToolIntroFace {
        id: introRule
        forced: view.forceIntro; skipped: AppSettings.skipIntro_maintenance.value === true; startedThisLaunch: view.startedThisLaunch
        hasScanned: view.manager !== null && view.manager.hasScanned === true; scanning: view.scanning
    }
    readonly property bool showingIntro: introRule.showsIntro

    Component.onCompleted: onAppearAutoScan()

    function startDiagnosis() { if (manager) manager.runDiagnosticScan() }
    function startFromIntro() {
        forceIntro = false
        ToolIntroRules.insertSessionKey("maintenance")
        startedThisLaunch = true
        introDismissedThisSession = true
        startDiagnosis()
    }
    // Each time the page comes on screen, a diagnosis while no task shows a state: with the intro
    // skipped, by the rule of every tool; and also once a diagnosis ran that left no state shown.
    function onAppearAutoScan() {
        if (!manager || !manager.allUnchecked)
            return
        if (introRule.startsScanOnArrival || (manager.hasScanned === true && !scanning))
            startDiagnosis()
    }
    // A new language: the rows' texts follow at once, the reasons with a new diagnosis.
    Connections {
        target: Strings
        function onLanguageChanged() {
            if (!view.manager)
                return
            view.manager.refreshTexts()
            if (!view.scanning && !view.executing)
                view.startDiagnosis()
        }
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
            objectName: "maintenance_intro"
            title: qsTr("maintenance_title")
            sessionKey: "maintenance"
            description: qsTr("maintenance_intro_desc")
            icon: "wrench.and.screwdriver"
            color: view.appGreen
            skipIntroSetting: AppSettings.skipIntro_maintenance
            requiresConfirmation: view.forceIntro
            actionTitle: qsTr("tool_intro_start_analysis")
            animateEntrance: true
            onStarted: view.startFromIntro()
        }
    }

    // Fades in and rises by 20 points after `delay` (always animated when `always`).
    component Rising: RisingSection {
        property bool always: false
        shown: view.isVisible
        animated: view.transitions || always
        duration: delay > 0 ? 500 : 600
    }

    Component {
        id: toolFace
        Item {
            objectName: "maintenance_tool"
            Component.onCompleted: appearTimer.restart()
            Component.onDestruction: view.isVisible = false
            Timer { id: appearTimer; interval: 0; onTriggered: view.isVisible = true }

            ZirezuvDetailBackground { anchors.fill: parent; visible: view.premium; appGreen: view.appGreen }
            Rectangle { anchors.fill: parent; visible: !view.premium; color: Theme.windowBackground }

            ColumnLayout {
                anchors.fill: parent
                spacing: 0

                // Header.
                Rising {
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
                        RowLayout {
                            width: parent.width
                            spacing: 16
                            ToolHeaderSymbol {
                                symbol: "wrench.and.screwdriver"
                                color: view.appGreen
                                onIntroRequested: view.forceIntro = true
                            }
                            Column {
                                Layout.fillWidth: true
                                spacing: 4
                                Text { text: qsTr("maintenance_title"); font.family: Theme.fontFamily; font.pixelSize: Theme.largeTitleSize; font.bold: true; color: Theme.primary }
                                Text {
                                    width: parent.width
                                    text: qsTr("maintenance_subtitle")
                                    elide: Text.ElideRight
                                    font.family: Theme.fontFamily; font.pixelSize: Theme.subheadlineSize; color: Theme.secondary
                                }
                            }
                            // The rescan button.
                            Rectangle {
                                objectName: "rescanButton"
                                visible: !view.scanning && !view.executing
                                width: 34
                                height: 34
                                radius: 17
                                color: view.premium ? view.premiumCard : view.appGreen
                                border.width: 1
                                border.color: Look.alpha(view.appGreen, view.isRescanHovered ? 0.55 : 0.22)
                                scale: view.isRescanHovered && view.transitions ? 1.08 : 1
                                Behavior on scale { enabled: view.transitions; Spring { response: 0.25; dampingFraction: 0.78 } }
                                // Under the pointer a faint green halo, where transitions are on.
                                layer.enabled: true
                                layer.effect: Shadow {
                                    property real lit: view.isRescanHovered && view.transitions ? 1 : 0
                                    shadowColor: Look.alpha(view.appGreen, 0.18 * lit)
                                    shadowRadius: 8
                                    Behavior on lit { enabled: view.transitions; Spring { response: 0.25; dampingFraction: 0.78 } }
                                }
                                SymbolIcon { anchors.centerIn: parent; symbol: "arrow.clockwise"; size: 16; color: view.premium ? view.appGreen : "white" }
                                HoverHandler { onHoveredChanged: view.isRescanHovered = hovered }
                                PressArea { anchors.fill: parent; onClicked: view.startDiagnosis() }
                                Basic.ToolTip.visible: view.isRescanHovered
                                Basic.ToolTip.text: qsTr("rescan")
                            }
                        }
                        ToolHeaderDivider { width: parent.width; accent: view.appGreen; plainColor: Theme.tertiary; plainOpacity: 0.55 }
                    }
                }

                // Middle area.
                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    Column {
                        objectName: "diagnosingView"
                        anchors.centerIn: parent
                        visible: view.scanning
                        spacing: 20
                        PremiumLoadingSpinner {
                            anchors.horizontalCenter: parent.horizontalCenter
                            size: 58
                            lineWidth: 6
                            tint: view.appGreen
                            isAnimating: view.scanning
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: qsTr("maintenance_diagnosing")
                            font.family: Theme.fontFamily; font.pixelSize: 22; font.weight: Font.DemiBold; color: Theme.secondary
                        }
                    }

                    Column {
                        objectName: "executingView"
                        anchors.centerIn: parent
                        visible: !view.scanning && view.executing
                        spacing: 16
                        Rectangle {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 300
                            height: 6
                            radius: 3
                            color: Look.alpha(Theme.secondary, 0.25)
                            Rectangle {
                                width: parent.width * Math.max(0, Math.min(1, view.manager ? view.manager.executionProgress : 0))
                                height: parent.height
                                radius: 3
                                color: view.appGreen
                                Behavior on width { enabled: Look.animate; NumberAnimation { duration: 250 } }
                            }
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: qsTr("maintenance_executing")
                            font.family: Theme.fontFamily; font.pixelSize: Theme.headlineSize; font.weight: Font.DemiBold; color: Theme.primary
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: view.manager ? view.manager.currentlyExecutingTaskName : ""
                            font.family: Theme.fontFamily; font.pixelSize: Theme.subheadlineSize; color: Theme.secondary
                        }
                    }

                    // The task list.
                    Rising {
                        anchors.fill: parent
                        visible: !view.scanning && !view.executing
                        delay: 100
                        always: true
                        ListView {
                            id: list
                            objectName: "taskList"
                            anchors.fill: parent
                            clip: true
                            spacing: 12
                            topMargin: 16
                            bottomMargin: 30
                            model: view.manager ? view.manager.tasks : null
                            boundsBehavior: Flickable.StopAtBounds
                            layer.enabled: Look.visualEffects
                            layer.effect: EdgeFadeMask { fadeTop: true; fadeBottom: true }
                            Basic.ScrollBar.vertical: Basic.ScrollBar { policy: Basic.ScrollBar.AsNeeded }
                            delegate: MaintenanceTaskRow {
                                x: 30
                                width: list.width - 60
                                manager: view.manager
                                type: model.type
                                title: model.title
                                taskDescription: model.taskDescription
                                speedLabel: model.speedLabel
                                speedColor: model.speedColor
                                symbol: model.symbol
                                isSelected: model.isSelected
                                badgeShown: model.badgeShown
                                badgeText: model.badgeText
                                badgeDetail: model.badgeDetail
                                badgeSymbol: model.badgeSymbol
                                badgeTooltip: model.badgeTooltip
                                badgeTone: model.badgeTone
                                showsTimeMachineWarning: model.showsTimeMachineWarning
                                showsReasonButton: model.showsReasonButton
                                reasonText: model.reasonText
                            }
                        }
                    }
                }

                // Bottom bar.
                Rising {
                    objectName: "bottomBar"
                    Layout.fillWidth: true
                    visible: !view.scanning && !view.executing
                    delay: 200
                    always: true
                    implicitHeight: bar.implicitHeight + 32
                    Rectangle {
                        anchors.fill: parent
                        color: view.premium ? Look.alpha(view.premiumBase, 0.9) : Look.alpha(Theme.windowBackground, 0.8)
                        Rectangle { width: parent.width; height: 1; color: view.premium ? Look.alpha(view.appGreen, 0.2) : Look.alpha("gray", 0.2) }
                    }
                    RowLayout {
                        id: bar
                        anchors.fill: parent
                        anchors.leftMargin: 30
                        anchors.rightMargin: 30
                        anchors.topMargin: 16
                        anchors.bottomMargin: 16
                        Text {
                            objectName: "selectionSummary"
                            text: view.manager ? view.manager.selectionSummaryText : ""
                            font.family: Theme.fontFamily; font.pixelSize: Theme.title2Size; font.bold: true
                            color: view.selectedCount > 0 ? Theme.primary : Theme.secondary
                        }
                        Item { Layout.fillWidth: true }
                        PremiumSecondaryActionButton {
                            objectName: "deselectAll"
                            visible: view.selectedCount > 0
                            Layout.rightMargin: 12
                            text: qsTr("deselect_all")
                            symbol: "xmark.circle"
                            onClicked: view.manager.deselectAll()
                        }
                        // Execute: green while something is selected; under the pointer it grows a
                        // little, its shadow deepens and, in the premium look, it glows.
                        Item {
                            id: executeButton
                            objectName: "executeButton"
                            readonly property bool hot: enabled && view.isExecuteHovered
                            implicitWidth: executeLabel.implicitWidth + 48
                            implicitHeight: executeLabel.implicitHeight + 24
                            enabled: view.selectedCount > 0
                            scale: hot ? 1.035 : 1
                            Behavior on scale { enabled: view.transitions; Spring { response: 0.3; dampingFraction: 0.82 } }
                            layer.enabled: true
                            layer.effect: PremiumGlow { glowColor: view.appGreen; active: view.premium && executeButton.hot; glowRadius: 8; glowOpacity: 0.22 }
                            Rectangle {
                                anchors.fill: parent
                                radius: height / 2
                                color: view.selectedCount < 1 ? Look.alpha("gray", 0.5) : view.appGreen
                                layer.enabled: true
                                layer.effect: Shadow {
                                    shadowColor: executeButton.enabled ? Look.alpha(view.appGreen, 0.3) : "transparent"
                                    shadowRadius: executeButton.hot ? 9 : 4
                                    offsetY: executeButton.hot ? 3 : 2
                                    Behavior on shadowRadius { enabled: view.transitions; Spring { response: 0.3; dampingFraction: 0.82 } }
                                    Behavior on offsetY { enabled: view.transitions; Spring { response: 0.3; dampingFraction: 0.82 } }
                                }
                            }
                            Text {
                                id: executeLabel
                                anchors.centerIn: parent
                                text: view.manager ? view.manager.executeButtonText : ""
                                font.family: Theme.roundedFontFamily; font.pixelSize: Theme.headlineSize; font.weight: Font.DemiBold; color: "white"
                            }
                            HoverHandler { onHoveredChanged: view.isExecuteHovered = hovered }
                            PressArea { anchors.fill: parent; onClicked: if (parent.enabled) view.manager.authorizeAndExecute() }
                        }
                    }
                }
            }
        }
    }
}
