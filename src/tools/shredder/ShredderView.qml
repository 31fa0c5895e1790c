import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import QtQuick.Shapes
import Sorvana.Ui
import Sorvana.Core
import Sorvana.Tools.Shredder

// The secure file shredder: its intro, then the drop zone or the list of chosen items with the
// level picker and the destroy button, the confirmation, and the progress panel while a run lasts.
// `manager` is the scene's ShredderManager (or anything with the same properties).
Item {
    id: view

    property QtObject manager: null
    // The main window's state (its scan queue), given by the detail pane when the screen is made.
    property QtObject windowState: null

    readonly property color appGreen: Qt.rgba(0.12, 0.65, 0.25, 1)
    readonly property color deepSurface: Qt.rgba(20 / 255, 30 / 255, 25 / 255, 1)
    readonly property color surface: Qt.rgba(26 / 255, 42 / 255, 33 / 255, 1)
    readonly property color raisedSurface: Qt.rgba(32 / 255, 54 / 255, 41 / 255, 1)
    readonly property color systemBlue: Qt.rgba(10 / 255, 132 / 255, 1, 1)

    // Stored settings.
    readonly property bool premium: AppSettings.appVisual.value === "premium"
    readonly property bool transitions: AppSettings.enableTransitions.value === true

    // View state.
    property bool isTargeted: false
    property int securityLevel: 1
    property bool showConfirmAlert: false
    property bool forceIntro: false
    property bool introDismissedThisSession: false
    property bool isSelectFilesHovered: false
    property bool isVisible: false
    property string hoveredItemId: ""
    // Known as the screen is made: a screen whose intro was passed earlier opens on its tool.
    property bool startedThisLaunch: ToolIntroRules.hasSessionKey("shredder")

    readonly property bool hasItems: manager !== null && manager.itemCount > 0
    readonly property bool isShredding: manager !== null && manager.isShredding === true
    // Listed items stand for a scan's result: the tool shows them.
    ToolIntroFace {
        id: introRule
        forced: view.forceIntro; skipped: AppSettings.skipIntro_shredder.value === true
        startedThisLaunch: view.startedThisLaunch; dismissedThisSession: view.introDismissedThisSession; hasScanned: view.hasItems
    }
    readonly property bool showingIntro: introRule.showsIntro

    Component.onCompleted: appear()
    onVisibleChanged: visible ? appear() : (isVisible = false)
    function appear() {
        isVisible = false
        appearTimer.interval = transitions ? 80 : 0
        appearTimer.restart()
    }
    Timer { id: appearTimer; onTriggered: view.isVisible = true }

    DropdownHost { id: dropdowns }
    readonly property DropdownHost dropdownHost: dropdowns
    readonly property string appVisual: AppSettings.appVisual.value

    // The program's file chooser, in the home folder.
    function selectFiles() { if (view.manager) view.manager.selectFiles() }
    function selectFolder() { if (view.manager) view.manager.selectFolder() }

    // ---- Intro or tool ----------------------------------------------------------------------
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
            objectName: "shredderIntro"
            title: qsTr("shredder_title")
            sessionKey: "shredder"
            description: qsTr("shredder_intro_description")
            icon: "trash.slash"
            color: view.appGreen
            skipIntroSetting: AppSettings.skipIntro_shredder
            requiresConfirmation: false
            actionTitle: qsTr("tool_intro_open_tool")
            animateEntrance: true
            headerAccessory: Component { ShredderSettingsButton { screen: view } }
            onStarted: {
                view.introDismissedThisSession = true
                view.forceIntro = false
            }
        }
    }

    Component {
        id: toolFace
        Item {
            objectName: "shredderTool"

            ZirezuvDetailBackground {
                anchors.fill: parent
                visible: view.premium
                appGreen: view.appGreen
            }
            Rectangle {
                anchors.fill: parent
                visible: !view.premium
                color: Theme.windowBackground
            }
            // A tap that no control takes closes an open dropdown.
            MouseArea { anchors.fill: parent; onClicked: dropdowns.close() }

            ColumnLayout {
                anchors.fill: parent
                spacing: 0

                // Header block.
                Column {
                    id: header
                    z: 10
                    Layout.fillWidth: true
                    Layout.topMargin: 22
                    Layout.bottomMargin: 16
                    Layout.leftMargin: 30
                    Layout.rightMargin: 30
                    spacing: 16
                    opacity: view.isVisible ? 1 : 0
                    transform: Translate { y: view.isVisible ? 0 : 20; Behavior on y { enabled: view.transitions; NumberAnimation { duration: 500; easing.type: Easing.OutCubic } } }
                    Behavior on opacity { enabled: view.transitions; NumberAnimation { duration: 500; easing.type: Easing.OutCubic } }

                    RowLayout {
                        width: parent.width
                        spacing: 16
                        SymbolIcon {
                            objectName: "headerSymbol"
                            symbol: "trash.slash"
                            size: 48
                            color: view.appGreen
                            layer.enabled: view.premium
                            layer.effect: PremiumGlow { glowColor: view.appGreen; active: view.premium; glowRadius: 13; glowOpacity: 0.5 }
                            PressArea { anchors.fill: parent; onClicked: view.forceIntro = true }
                        }
                        Column {
                            spacing: 4
                            Layout.fillWidth: true
                            Text {
                                text: qsTr("shredder_title")
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.largeTitleSize
                                font.bold: true
                                color: Theme.primary
                            }
                            Text {
                                width: parent.width
                                text: qsTr("shredder_subtitle")
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.subheadlineSize
                                color: Theme.secondary
                                elide: Text.ElideRight
                            }
                        }
                        ShredderSettingsButton { screen: view }
                    }
                    ToolHeaderDivider { width: parent.width; accent: view.appGreen; plainColor: Theme.tertiary; plainOpacity: 0.55 }
                }

                // Content block: the drop zone while nothing is chosen, else the list.
                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    opacity: view.isVisible ? 1 : 0
                    transform: Translate { y: view.isVisible ? 0 : 20; Behavior on y { enabled: view.transitions; SequentialAnimation { PauseAnimation { duration: 140 } NumberAnimation { duration: 500; easing.type: Easing.OutCubic } } } }
                    Behavior on opacity { enabled: view.transitions; SequentialAnimation { PauseAnimation { duration: 140 } NumberAnimation { duration: 500; easing.type: Easing.OutCubic } } }

                    Loader {
                        anchors.fill: parent
                        sourceComponent: view.hasItems ? itemList : dropZone
                    }
                }
            }

            ShredderProgressOverlay { screen: view; anchors.fill: parent; z: 150; visible: view.isShredding }
            ShredderConfirmationOverlay { screen: view; anchors.fill: parent; z: 200 }
            ShredderSystemConfirmation { screen: view }
        }
    }

    // ---- Empty face ---------------------------------------------------------------------------
    Component {
        id: dropZone
        Item {
            objectName: "dropZone"
            Item {
                id: zone
                anchors.fill: parent
                anchors.leftMargin: 30
                anchors.rightMargin: 30
                anchors.bottomMargin: 24

                Rectangle {
                    anchors.fill: parent
                    radius: 16
                    color: view.isTargeted ? Look.alpha(view.appGreen, 0.1)
                         : view.premium ? Look.alpha(view.deepSurface, 0.98) : Look.alpha(Theme.primary, 0.035)
                }
                ShredderDashedOutline {
                    anchors.fill: parent
                    strokeColor: view.isTargeted ? Look.alpha(view.appGreen, 0.8) : Look.alpha(Theme.secondary, 0.22)
                }

                Column {
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 40, 560)
                    spacing: 16

                    Loader {
                        anchors.horizontalCenter: parent.horizontalCenter
                        active: view.manager !== null && view.manager.lastReport !== undefined && view.manager.lastReport !== null
                        sourceComponent: Component { ShredderReportCard { screen: view; report: view.manager.lastReport } }
                    }
                    SymbolIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        symbol: "trash.slash.fill"
                        size: 48
                        color: view.isTargeted ? view.appGreen : Look.alpha(view.appGreen, 0.65)
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: qsTr("shredder_drop_title")
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.headlineSize
                        font.weight: Font.DemiBold
                        color: Theme.secondary
                    }
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 12
                        ShredderSelectControl { screen: view; objectName: "addFilesControl"; label: qsTr("shredder_select_files"); onActivated: view.selectFiles() }
                        ShredderSelectControl { screen: view; objectName: "addFolderControl"; label: qsTr("network_scanner_select_folder"); onActivated: view.selectFolder() }
                    }
                }

                // Files come one call each, in the order they were dropped.
                DropArea {
                    anchors.fill: parent
                    onEntered: (drag) => {
                        drag.accepted = drag.hasUrls
                        view.isTargeted = drag.hasUrls
                    }
                    onExited: view.isTargeted = false
                    onDropped: (drop) => {
                        view.isTargeted = false
                        if (!drop.hasUrls)
                            return
                        for (const url of drop.urls) {
                            const u = String(url)
                            if (u.startsWith("file:"))
                                view.manager.addItem(url)
                        }
                        drop.accept(Qt.CopyAction)
                    }
                }
            }
        }
    }

    // ---- List face ----------------------------------------------------------------------------
    Component {
        id: itemList
        ColumnLayout {
            objectName: "itemList"
            spacing: 12

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 30
                Layout.rightMargin: 30
                spacing: 8
                Text {
                    text: qsTr("shredder_items_added")
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.headlineSize
                    font.weight: Font.DemiBold
                    color: Theme.primary
                }
                Item { Layout.fillWidth: true }
                ShredderLinkButton { screen: view; objectName: "addFilesButton"; symbol: "plus"; label: qsTr("shredder_select_files"); tint: view.appGreen; onActivated: view.selectFiles() }
                ShredderLinkButton { screen: view; objectName: "addFolderButton"; symbol: "folder.fill"; label: qsTr("network_scanner_select_folder"); tint: view.appGreen; onActivated: view.selectFolder() }
                ShredderLinkButton {
                    screen: view
                    objectName: "clearAllButton"
                    Layout.leftMargin: 8
                    label: qsTr("clear_all")
                    tint: Theme.red
                    onActivated: view.manager.clearAllItems()
                }
            }

            Column {
                Layout.fillWidth: true
                Layout.leftMargin: 30
                Layout.rightMargin: 30
                spacing: 6
                visible: view.manager.warnings.length > 0
                Repeater {
                    model: view.manager.warnings
                    Row {
                        required property string modelData
                        width: parent.width
                        spacing: 6
                        SymbolIcon { symbol: "exclamationmark.triangle.fill"; size: Theme.captionSize; color: Theme.orange }
                        Text {
                            width: parent.width - 20
                            text: modelData
                            wrapMode: Text.WordWrap
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.captionSize
                            color: Theme.orange
                        }
                    }
                }
            }

            ListView {
                id: rows
                objectName: "rows"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                spacing: 8
                topMargin: 16
                bottomMargin: 16
                model: view.manager.items
                boundsBehavior: Flickable.StopAtBounds
                layer.enabled: true
                layer.effect: EdgeFadeMask { fadeTop: true; fadeBottom: true }
                Basic.ScrollBar.vertical: Basic.ScrollBar { policy: Basic.ScrollBar.AsNeeded }
                delegate: ShredderItemRow {
                    screen: view
                    width: rows.width - 60
                    x: 30
                }
            }

            ShredderBottomBar { screen: view; Layout.fillWidth: true }
        }
    }

    // ---- Confirmation and progress --------------------------------------------------------

    function startRun() {
        // The level as it is when the run starts.
        view.manager.shredSelected(view.securityLevel)
    }
}
