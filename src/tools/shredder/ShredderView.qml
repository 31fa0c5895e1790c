import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Dialogs
import QtQuick.Layouts
import QtQuick.Shapes
import Sorvana.Ui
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
    AppStorage { id: appVisualSetting; key: "appVisual"; defaultValue: "premium" }
    AppStorage { id: skipIntroSetting; key: "skipIntro_shredder"; defaultValue: false }
    AppStorage { id: transitionsSetting; key: "enableTransitions"; defaultValue: true }
    readonly property bool premium: appVisualSetting.value === "premium"
    readonly property bool transitions: transitionsSetting.value === true

    // View state.
    property bool isTargeted: false
    property int securityLevel: 1
    property bool showConfirmAlert: false
    property bool forceIntro: false
    property bool introDismissedThisSession: false
    property bool isSelectFilesHovered: false
    property bool isVisible: false
    property string hoveredItemId: ""
    property bool startedThisLaunch: false

    readonly property bool hasItems: manager !== null && manager.itemCount > 0
    readonly property bool isShredding: manager !== null && manager.isShredding === true
    readonly property bool showingIntro: ShredderText.showsIntro(forceIntro, skipIntroSetting.value === true,
        startedThisLaunch, introDismissedThisSession, hasItems)

    Component.onCompleted: {
        startedThisLaunch = ToolIntroRules.hasSessionKey("shredder")
        appear()
    }
    onVisibleChanged: visible ? appear() : (isVisible = false)
    function appear() {
        isVisible = false
        appearTimer.interval = transitions ? 80 : 0
        appearTimer.restart()
    }
    Timer { id: appearTimer; onTriggered: view.isVisible = true }

    DropdownHost { id: dropdowns }
    readonly property DropdownHost dropdownHost: dropdowns
    readonly property string appVisual: appVisualSetting.value

    FileDialog {
        id: filesDialog
        title: qsTr("shredder_select_panel_title")
        fileMode: FileDialog.OpenFiles
        currentFolder: view.manager ? view.manager.homeFolder : ""
        onAccepted: view.manager.addItems(selectedFiles)
    }
    function selectFiles() { filesDialog.open() }
    // The manager's panel: it opens in the home folder with nothing chosen.
    function selectFolder() { if (view.manager) view.manager.selectFolder() }

    // ---- Intro or tool ----------------------------------------------------------------------
    Loader {
        id: face
        anchors.fill: parent
        sourceComponent: view.showingIntro ? introFace : toolFace
        onLoaded: {
            if (!view.transitions)
                return
            item.opacity = 0
            item.scale = 0.98
            faceIn.target = item
            faceIn.restart()
        }
    }
    ParallelAnimation {
        id: faceIn
        property Item target: null
        NumberAnimation { target: faceIn.target; property: "opacity"; to: 1; duration: 350; easing.type: Easing.OutCubic }
        NumberAnimation { target: faceIn.target; property: "scale"; to: 1; duration: 350; easing.type: Easing.OutBack; easing.overshoot: 0.6 }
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
            skipIntroKey: "skipIntro_shredder"
            requiresConfirmation: false
            actionTitle: qsTr("tool_intro_open_tool")
            animateEntrance: true
            headerAccessory: Component { SettingsButton { screen: view } }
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
                            TapHandler { onTapped: view.forceIntro = true }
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
                        SettingsButton { screen: view }
                    }
                    Item {
                        width: parent.width
                        height: 1
                        Rectangle {
                            anchors.fill: parent
                            visible: view.premium
                            gradient: Gradient {
                                orientation: Gradient.Horizontal
                                GradientStop { position: 0.0; color: "transparent" }
                                GradientStop { position: 0.25; color: Look.alpha(view.appGreen, 0.6) }
                                GradientStop { position: 0.5; color: Look.alpha(view.appGreen, 0.75) }
                                GradientStop { position: 0.75; color: Look.alpha(view.appGreen, 0.6) }
                                GradientStop { position: 1.0; color: "transparent" }
                            }
                        }
                        Rectangle {
                            anchors.fill: parent
                            visible: !view.premium
                            color: Theme.tertiary
                            opacity: 0.55
                        }
                    }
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

            ProgressOverlay { screen: view; anchors.fill: parent; z: 150; visible: view.isShredding }
            ConfirmationOverlay { screen: view; anchors.fill: parent; z: 200 }
            SystemConfirmation { screen: view }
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
                DashedOutline {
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
                        sourceComponent: Component { ReportCard { screen: view; report: view.manager.lastReport } }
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
                        SelectControl { screen: view; objectName: "addFilesControl"; label: qsTr("shredder_select_files"); onActivated: view.selectFiles() }
                        SelectControl { screen: view; objectName: "addFolderControl"; label: qsTr("network_scanner_select_folder"); onActivated: view.selectFolder() }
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
                spacing: 14
                Text {
                    text: qsTr("shredder_items_added")
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.headlineSize
                    font.weight: Font.DemiBold
                    color: Theme.primary
                }
                Item { Layout.fillWidth: true }
                LinkButton { screen: view; objectName: "addFilesButton"; symbol: "plus"; label: qsTr("shredder_select_files"); tint: view.appGreen; onActivated: view.selectFiles() }
                LinkButton { screen: view; objectName: "addFolderButton"; symbol: "folder.fill"; label: qsTr("network_scanner_select_folder"); tint: view.appGreen; onActivated: view.selectFolder() }
                LinkButton {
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
                delegate: ItemRow {
                    screen: view
                    width: rows.width - 60
                    x: 30
                }
            }

            BottomBar { screen: view; Layout.fillWidth: true }
        }
    }

    // ---- Pieces ------------------------------------------------------------------------------

    component DashedOutline: Shape {
        id: outline
        property color strokeColor: "transparent"
        readonly property real r: 16
        readonly property real i: 1 // drawn just inside the edge
        ShapePath {
            strokeColor: outline.strokeColor
            strokeWidth: 2
            fillColor: "transparent"
            strokeStyle: ShapePath.DashLine
            dashPattern: [4, 4]
            startX: outline.r; startY: outline.i
            PathLine { x: outline.width - outline.r; y: outline.i }
            PathArc { x: outline.width - outline.i; y: outline.r; radiusX: outline.r - outline.i; radiusY: outline.r - outline.i }
            PathLine { x: outline.width - outline.i; y: outline.height - outline.r }
            PathArc { x: outline.width - outline.r; y: outline.height - outline.i; radiusX: outline.r - outline.i; radiusY: outline.r - outline.i }
            PathLine { x: outline.r; y: outline.height - outline.i }
            PathArc { x: outline.i; y: outline.height - outline.r; radiusX: outline.r - outline.i; radiusY: outline.r - outline.i }
            PathLine { x: outline.i; y: outline.r }
            PathArc { x: outline.r; y: outline.i; radiusX: outline.r - outline.i; radiusY: outline.r - outline.i }
        }
    }

    // The drop zone's select control.
    component SelectControl: Item {
        property Item screen: null // the ShredderView (inline components do not see its ids)
        id: control
        property string label
        signal activated()
        readonly property bool hovered: hover.hovered
        implicitWidth: labelText.implicitWidth + 32
        implicitHeight: labelText.implicitHeight + 16
        scale: hovered ? 1.035 : 1
        Behavior on scale { enabled: screen.transitions; Spring { response: 0.3; dampingFraction: 0.82 } }
        onHoveredChanged: screen.isSelectFilesHovered = hovered
        Rectangle {
            anchors.fill: parent
            radius: 8
            color: screen.premium ? Look.alpha(screen.raisedSurface, 0.8) : Look.alpha(Theme.primary, 0.06)
            layer.enabled: screen.premium && control.hovered
            layer.effect: Shadow { shadowColor: Look.alpha(screen.appGreen, 0.3); shadowRadius: 9; offsetY: 3 }
        }
        Text {
            id: labelText
            anchors.centerIn: parent
            text: control.label
            font.family: Theme.fontFamily
            font.pixelSize: Theme.subheadlineSize
            color: Theme.primary
        }
        HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
        TapHandler { onTapped: control.activated() }
        Accessible.role: Accessible.Button
        Accessible.name: label
    }

    // A borderless text button with an optional symbol.
    component LinkButton: Item {
        property Item screen: null // the ShredderView (inline components do not see its ids)
        id: link
        property string symbol
        property string label
        property color tint: "#1fa640"
        signal activated()
        implicitWidth: linkRow.implicitWidth
        implicitHeight: linkRow.implicitHeight + 4
        opacity: tap.pressed ? 0.6 : 1
        Row {
            id: linkRow
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            SymbolIcon {
                visible: link.symbol !== ""
                anchors.verticalCenter: parent.verticalCenter
                symbol: link.symbol
                size: Theme.bodySize
                color: link.tint
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: link.label
                font.family: Theme.fontFamily
                font.pixelSize: Theme.bodySize
                color: link.tint
            }
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        TapHandler { id: tap; onTapped: link.activated() }
        Accessible.role: Accessible.Button
        Accessible.name: label
    }

    component ItemRow: Item {
        property Item screen: null // the ShredderView (inline components do not see its ids)
        id: row
        required property string itemId
        required property string name
        required property string path
        required property string sizeText
        required property bool isDirectory
        readonly property bool highlighted: screen.hoveredItemId === itemId && screen.transitions
        implicitHeight: rowLayout.implicitHeight + 16

        Rectangle {
            anchors.fill: parent
            radius: 8
            color: screen.premium ? screen.deepSurface : Look.alpha(Theme.primary, 0.04)
            border.width: 1
            border.color: row.highlighted ? Qt.rgba(0.15, 0.75, 0.3, 0.5)
                        : screen.premium ? Look.alpha(Theme.secondary, 0.12) : "transparent"
            Behavior on border.color { enabled: screen.transitions; ColorAnimation { duration: 120; easing.type: Easing.InOutQuad } }
        }
        HoverHandler {
            onHoveredChanged: {
                if (hovered)
                    screen.hoveredItemId = row.itemId
                else if (screen.hoveredItemId === row.itemId)
                    screen.hoveredItemId = ""
            }
        }
        RowLayout {
            id: rowLayout
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            anchors.topMargin: 8
            anchors.bottomMargin: 8
            spacing: 10
            Rectangle {
                Layout.preferredWidth: 44
                Layout.preferredHeight: 44
                radius: 8
                color: screen.premium ? Look.alpha(screen.raisedSurface, 0.85) : Look.alpha(Theme.primary, 0.05)
                border.width: 1
                border.color: Look.alpha(Theme.secondary, 0.12)
                SymbolIcon {
                    anchors.centerIn: parent
                    symbol: row.isDirectory ? "folder.fill" : "doc.fill"
                    size: 24
                    weight: Font.DemiBold
                    color: row.isDirectory ? screen.systemBlue : Theme.secondary
                }
            }
            Column {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    width: parent.width
                    text: row.name
                    elide: Text.ElideRight
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.headlineSize
                    font.weight: Font.DemiBold
                    color: Theme.primary
                }
                Text {
                    width: parent.width
                    text: row.path
                    elide: Text.ElideMiddle
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.captionSize
                    color: Theme.secondary
                }
            }
            Text {
                text: row.sizeText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.subheadlineSize
                font.bold: true
                color: Theme.secondary
            }
            SymbolIcon {
                objectName: "removeButton"
                symbol: "xmark.circle.fill"
                size: 16
                color: Theme.secondary
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                TapHandler { onTapped: screen.manager.removeItem(row.itemId) }
            }
        }
    }

    component BottomBar: Item {
        id: bar
        property Item screen: null // the ShredderView (inline components do not see its ids)
        implicitHeight: barRow.implicitHeight + 32
        Rectangle {
            anchors.fill: parent
            color: screen.premium ? Look.alpha(screen.deepSurface, 0.92) : Look.alpha(Theme.windowBackground, 0.82)
        }
        Rectangle {
            width: parent.width
            height: 1
            color: screen.premium ? Look.alpha(screen.appGreen, 0.2) : Qt.rgba(0.56, 0.56, 0.58, 0.2)
        }
        RowLayout {
            id: barRow
            anchors.fill: parent
            anchors.leftMargin: 30
            anchors.rightMargin: 30
            anchors.topMargin: 16
            anchors.bottomMargin: 16
            spacing: 16
            RowLayout {
                spacing: 12
                Layout.fillWidth: true
                PremiumPicker {
                    objectName: "levelPicker"
                    pickerId: "shred_level"
                    host: bar.screen ? bar.screen.dropdownHost : null
                    selection: screen.securityLevel
                    options: [1, 3, 7]
                    labelFor: (level) => ShredderText.levelName(level)
                    appVisual: bar.screen ? bar.screen.appVisual : "premium"
                    width: Math.max(190, fittingWidth)
                    Layout.preferredWidth: 190
                    dropUp: true
                    verticalPadding: 6
                    isOpaque: true
                    onPicked: (option) => screen.securityLevel = option
                }
                // Shown while a chosen item lies where overwriting cannot reach the old blocks.
                Text {
                    objectName: "storageNote"
                    Layout.fillWidth: true
                    visible: screen.manager.storageLimited === true
                    text: qsTr("shredder_storage_limitation")
                    wrapMode: Text.WordWrap
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.captionSize
                    color: Theme.secondary
                }
            }
            DestroyButton { screen: bar.screen }
        }
    }

    component DestroyButton: Item {
        property Item screen: null // the ShredderView (inline components do not see its ids)
        id: destroy
        objectName: "destroyButton"
        readonly property bool enabledNow: !screen.isShredding
        implicitWidth: destroyRow.implicitWidth + 40
        implicitHeight: destroyRow.implicitHeight + 20
        opacity: enabledNow ? (tap.pressed ? 0.8 : 1) : 0.6
        Rectangle { anchors.fill: parent; radius: 8; color: screen.appGreen }
        Row {
            id: destroyRow
            anchors.centerIn: parent
            spacing: 8
            SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "trash.slash.fill"; size: Theme.bodySize; color: "white" }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: ShredderText.destroyLabel(screen.manager.totalBytes)
                font.family: Theme.fontFamily
                font.pixelSize: Theme.bodySize
                font.weight: Font.DemiBold
                color: "white"
            }
        }
        HoverHandler { cursorShape: destroy.enabledNow ? Qt.PointingHandCursor : Qt.ArrowCursor }
        TapHandler { id: tap; enabled: destroy.enabledNow; onTapped: screen.showConfirmAlert = true }
        Accessible.role: Accessible.Button
    }

    // The report card of the last run.
    component ReportCard: Item {
        property Item screen: null // the ShredderView (inline components do not see its ids)
        id: card
        property var report
        readonly property var failures: report ? report.failedItems : []
        implicitWidth: Math.min(520, cardColumn.implicitWidth + 24)
        implicitHeight: cardColumn.implicitHeight + 24
        Rectangle {
            anchors.fill: parent
            radius: 8
            color: screen.premium ? Look.alpha(screen.raisedSurface, 0.92) : Look.alpha(Theme.primary, 0.05)
        }
        Column {
            id: cardColumn
            anchors.centerIn: parent
            width: Math.min(implicitWidth, 496)
            spacing: 4
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("shredder_final_report")
                font.family: Theme.fontFamily
                font.pixelSize: Theme.headlineSize
                font.weight: Font.DemiBold
                color: Theme.primary
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: card.report ? ShredderText.reportSummary(card.report.itemCount, card.report.bytesDestroyed) : ""
                font.family: Theme.fontFamily
                font.pixelSize: Theme.subheadlineSize
                color: Theme.secondary
            }
            Text {
                objectName: "hardLinkReportLine"
                width: Math.min(implicitWidth, 496)
                anchors.horizontalCenter: parent.horizontalCenter
                visible: text.length > 0
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: card.report ? ShredderText.reportHardLinksLine(card.report.keptLinkedCount) : ""
                font.family: Theme.fontFamily
                font.pixelSize: Theme.captionSize
                color: Theme.orange
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: card.failures.length > 0
                text: ShredderText.reportFailureHeadline(card.failures.length)
                font.family: Theme.fontFamily
                font.pixelSize: Theme.captionSize
                color: Theme.orange
            }
            Repeater {
                model: ShredderText.listedFailures(card.failures)
                Text {
                    required property string modelData
                    width: Math.min(implicitWidth, 496)
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: modelData
                    elide: Text.ElideMiddle
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.captionSize - 1
                    color: Look.alpha(Theme.orange, 0.9)
                }
            }
        }
    }

    // The gear in the header (and in the intro's header) with the six safety switches.
    component SettingsButton: Item {
        property Item screen: null // the ShredderView (inline components do not see its ids)
        id: gear
        objectName: "settingsButton"
        readonly property bool hovered: gearHover.hovered
        readonly property bool hoverShown: hovered && screen.transitions
        implicitWidth: 34
        implicitHeight: 34
        scale: hoverShown ? 1.08 : 1
        Behavior on scale { enabled: screen.transitions; Spring { response: 0.25; dampingFraction: 0.78 } }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: screen.premium ? screen.surface : screen.appGreen
            border.width: 1
            border.color: Look.alpha(screen.appGreen, gear.hovered ? 0.55 : 0.22)
            layer.enabled: gear.hoverShown
            layer.effect: Shadow { shadowColor: Look.alpha(screen.appGreen, 0.18); shadowRadius: 8 }
        }
        SymbolIcon {
            anchors.centerIn: parent
            symbol: "gearshape.fill"
            size: 16
            weight: Font.DemiBold
            color: screen.premium ? screen.appGreen : "white"
        }
        HoverHandler { id: gearHover; cursorShape: Qt.PointingHandCursor }
        TapHandler { onTapped: Look.withTransitionPreference(() => { popover.visible ? popover.close() : popover.open() }) }
        Basic.ToolTip.visible: hovered
        Basic.ToolTip.delay: 800
        Basic.ToolTip.text: qsTr("shredder_settings_help")

        TransitionAwarePopup {
            id: popover
            objectName: "settingsPopover"
            y: gear.height + 8
            x: Math.min(0, gear.width - width)
            width: 390
            padding: screen.premium ? 18 : 14
            closePolicy: Basic.Popup.CloseOnEscape | Basic.Popup.CloseOnPressOutside
            background: Rectangle { radius: 14; color: screen.premium ? screen.deepSurface : Theme.windowBackground; border.width: 1; border.color: Look.alpha(screen.appGreen, 0.22) }
            contentItem: SafetySettings { screen: gear.screen }
        }
    }

    component SafetySettings: Column {
        id: safety
        property Item screen: null // the ShredderView (inline components do not see its ids)
        spacing: 14
        RowLayout {
            width: parent.width
            spacing: 10
            Rectangle {
                Layout.preferredWidth: 34
                Layout.preferredHeight: 34
                radius: 17
                color: screen.premium ? screen.surface : screen.appGreen
                border.width: 1
                border.color: Look.alpha(screen.appGreen, 0.22)
                SymbolIcon { anchors.centerIn: parent; symbol: "trash.slash"; size: 16; weight: Font.DemiBold; color: screen.premium ? screen.appGreen : "white" }
            }
            Column {
                Layout.fillWidth: true
                spacing: 2
                Text { text: qsTr("shredder_settings_title"); font.family: Theme.fontFamily; font.pixelSize: Theme.headlineSize; font.weight: Font.DemiBold; color: Theme.primary }
                Text { width: parent.width; text: qsTr("shredder_settings_subtitle"); wrapMode: Text.WordWrap; font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize; color: Theme.secondary }
            }
        }
        Basic.ScrollView {
            width: parent.width
            height: Math.min(460, toggles.implicitHeight + 4)
            contentWidth: availableWidth
            Basic.ScrollBar.vertical.policy: toggles.implicitHeight + 4 > 460 ? Basic.ScrollBar.AlwaysOn : Basic.ScrollBar.AsNeeded
            Column {
                id: toggles
                y: 2
                width: parent.width
                spacing: 8
                ToggleRow { screen: safety.screen; titleKey: "shredder_risk_preanalysis"; descriptionKey: "shredder_risk_preanalysis_desc"; symbol: "exclamationmark.shield.fill"; settingKey: "shredderRiskPreanalysis" }
                ToggleRow { screen: safety.screen; titleKey: "shredder_block_system_volumes"; descriptionKey: "shredder_block_system_volumes_desc"; symbol: "internaldrive.fill"; settingKey: "shredderBlockSystemVolumes" }
                ToggleRow { screen: safety.screen; titleKey: "shredder_final_report"; descriptionKey: "shredder_final_report_desc"; symbol: "doc.text.magnifyingglass"; settingKey: "shredderFinalReport" }
                ToggleRow { screen: safety.screen; titleKey: "shredder_remove_metadata"; descriptionKey: "shredder_remove_metadata_desc"; symbol: "tag.slash.fill"; settingKey: "shredderRemoveMetadata" }
                ToggleRow { screen: safety.screen; titleKey: "shredder_detect_snapshots"; descriptionKey: "shredder_detect_snapshots_desc"; symbol: "clock.arrow.circlepath"; settingKey: "shredderDetectSnapshotsBackups" }
                ToggleRow { screen: safety.screen; titleKey: "shredder_post_verification"; descriptionKey: "shredder_post_verification_desc"; symbol: "checkmark.seal.fill"; settingKey: "shredderPostSimulationVerification" }
            }
        }
    }

    component ToggleRow: Item {
        property Item screen: null // the ShredderView (inline components do not see its ids)
        id: toggleRow
        property string titleKey
        property string descriptionKey
        property string symbol
        property string settingKey
        width: parent ? parent.width : 0
        implicitHeight: toggleLayout.implicitHeight + 20
        AppStorage { id: setting; key: toggleRow.settingKey; defaultValue: true }
        Rectangle { anchors.fill: parent; radius: 8; color: screen.premium ? screen.surface : Theme.controlBackground }
        RowLayout {
            id: toggleLayout
            anchors.fill: parent
            anchors.margins: 10
            spacing: 10
            SymbolIcon {
                Layout.preferredWidth: 24
                Layout.alignment: Qt.AlignTop
                symbol: toggleRow.symbol
                size: 16
                weight: Font.DemiBold
                color: screen.appGreen
            }
            Column {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 3
                Text { text: qsTr(toggleRow.titleKey); font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.DemiBold; color: Theme.primary }
                Text { width: parent.width; text: qsTr(toggleRow.descriptionKey); wrapMode: Text.WordWrap; font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize; color: Theme.secondary }
            }
            Basic.Switch {
                Layout.leftMargin: 10
                Layout.alignment: Qt.AlignTop
                checked: setting.value === true
                onToggled: setting.value = checked
                Accessible.name: qsTr(toggleRow.titleKey)
                indicator: Rectangle {
                    implicitWidth: 34
                    implicitHeight: 20
                    radius: 10
                    color: parent.checked ? screen.appGreen : Look.alpha(Theme.secondary, 0.3)
                    Rectangle {
                        width: 16
                        height: 16
                        radius: 8
                        y: 2
                        x: parent.parent.checked ? parent.width - width - 2 : 2
                        color: "white"
                        Behavior on x { enabled: screen.transitions; NumberAnimation { duration: 120 } }
                    }
                }
            }
        }
    }

    // ---- Confirmation and progress --------------------------------------------------------

    function startRun() {
        // The level as it is when the run starts.
        view.manager.shredSelected(view.securityLevel)
    }

    // The glass look's own confirmation.
    component ConfirmationOverlay: Item {
        property Item screen: null // the ShredderView (inline components do not see its ids)
        id: confirm
        objectName: "confirmationOverlay"
        readonly property bool shown: screen.showConfirmAlert && screen.premium
        visible: opacity > 0
        opacity: shown ? 1 : 0
        Behavior on opacity { enabled: screen.transitions; NumberAnimation { duration: 200 } }
        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 0.4)
            MouseArea { anchors.fill: parent; onClicked: screen.showConfirmAlert = false }
        }
        Item {
            anchors.centerIn: parent
            width: 320
            height: confirmColumn.implicitHeight + 48
            scale: confirm.shown ? 1 : 0.9
            Behavior on scale { enabled: screen.transitions; NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
            Rectangle {
                anchors.fill: parent
                radius: 16
                color: "transparent"
                layer.enabled: true
                layer.effect: Shadow { shadowColor: Qt.rgba(0, 0, 0, 0.3); shadowRadius: 20; offsetY: 10 }
                VisualEffectView {
                    anchors.fill: parent
                    material: VisualEffectView.Popover
                    blendingMode: VisualEffectView.WithinWindow
                    fallbackColor: Theme.windowBackground
                    layer.enabled: true
                    layer.effect: RoundedMask { cornerRadius: 16 }
                }
                Rectangle { anchors.fill: parent; radius: 16; color: Look.alpha(screen.deepSurface, 0.7); border.width: 1; border.color: Look.alpha(Theme.secondary, 0.1) }
            }
            MouseArea { anchors.fill: parent } // taps on the card stay on the card
            Column {
                id: confirmColumn
                anchors.centerIn: parent
                width: parent.width - 48
                spacing: 10
                SymbolIcon { anchors.horizontalCenter: parent.horizontalCenter; symbol: "exclamationmark.triangle.fill"; size: 40; color: Theme.red }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("are_you_sure")
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.title2Size
                    font.bold: true
                    color: Theme.primary
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: qsTr("shredder_irreversible_message")
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.bodySize
                    color: Theme.secondary
                }
                // Files with other names are left as they are: said before the run starts.
                Text {
                    objectName: "hardLinkNote"
                    width: parent.width
                    visible: text.length > 0
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: screen.manager ? screen.manager.hardLinkNote : ""
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.captionSize
                    color: Theme.orange
                }
                Row {
                    width: parent.width
                    spacing: 12
                    ModernButton {
                        objectName: "cancelButton"
                        width: (parent.width - 12) / 2
                        text: qsTr("cancel")
                        font.weight: Font.Medium
                        topPadding: 8
                        bottomPadding: 8
                        color: Look.alpha(Theme.secondary, 0.5)
                        onClicked: screen.showConfirmAlert = false
                    }
                    ModernButton {
                        objectName: "confirmButton"
                        width: (parent.width - 12) / 2
                        text: qsTr("shred_confirm")
                        font.weight: Font.Medium
                        topPadding: 8
                        bottomPadding: 8
                        color: Theme.red
                        onClicked: {
                            screen.showConfirmAlert = false
                            screen.startRun()
                        }
                    }
                }
            }
        }
    }

    // The plain look's alert.
    component SystemConfirmation: Basic.Dialog {
        property Item screen: null // the ShredderView (inline components do not see its ids)
        id: alert
        objectName: "systemConfirmation"
        x: parent ? (parent.width - width) / 2 : 0
        y: parent ? (parent.height - height) / 2 : 0
        modal: true
        width: 360
        // Opened and closed as the request changes (a popup opens only once its screen has a window).
        readonly property bool wanted: screen !== null && screen.showConfirmAlert && !screen.premium
        onWantedChanged: wanted ? open() : close()
        onClosed: if (screen) screen.showConfirmAlert = false
        title: qsTr("are_you_sure")
        background: Rectangle { radius: 10; color: Theme.controlBackground; border.width: 1; border.color: Look.alpha(Theme.secondary, 0.2) }
        header: Text {
            padding: 16
            bottomPadding: 4
            text: alert.title
            font.family: Theme.fontFamily
            font.pixelSize: Theme.bodySize
            font.bold: true
            color: Theme.primary
        }
        contentItem: Column {
            spacing: 8
            Text {
                width: parent.width
                text: qsTr("shredder_irreversible_message")
                wrapMode: Text.WordWrap
                font.family: Theme.fontFamily
                font.pixelSize: Theme.calloutSize
                color: Theme.secondary
            }
            Text {
                objectName: "hardLinkNote"
                width: parent.width
                visible: text.length > 0
                text: alert.screen && alert.screen.manager ? alert.screen.manager.hardLinkNote : ""
                wrapMode: Text.WordWrap
                font.family: Theme.fontFamily
                font.pixelSize: Theme.captionSize
                color: Theme.orange
            }
        }
        footer: Row {
            padding: 16
            spacing: 8
            layoutDirection: Qt.RightToLeft
            ModernButton {
                text: qsTr("shred_confirm")
                color: Theme.red
                onClicked: {
                    alert.close()
                    screen.startRun()
                }
            }
            ModernButton {
                text: qsTr("cancel")
                color: Look.alpha(Theme.secondary, 0.5)
                onClicked: alert.close()
            }
        }
    }

    component ProgressOverlay: Item {
        property Item screen: null // the ShredderView (inline components do not see its ids)
        id: overlay
        objectName: "progressOverlay"
        Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, screen.premium ? 0.32 : 0.12) }
        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; hoverEnabled: true; onWheel: (wheel) => wheel.accepted = true }
        Item {
            anchors.centerIn: parent
            width: Math.max(300, progressColumn.implicitWidth) + 56
            height: progressColumn.implicitHeight + 56
            Rectangle {
                anchors.fill: parent
                radius: 18
                color: screen.premium ? "transparent" : Theme.windowBackground
                layer.enabled: true
                layer.effect: Shadow { shadowColor: Qt.rgba(0, 0, 0, 0.22); shadowRadius: 24; offsetY: 12 }
                VisualEffectView {
                    anchors.fill: parent
                    visible: screen.premium
                    material: VisualEffectView.Popover
                    blendingMode: VisualEffectView.WithinWindow
                    fallbackColor: Theme.windowBackground
                    layer.enabled: true
                    layer.effect: RoundedMask { cornerRadius: 18 }
                }
                Rectangle { anchors.fill: parent; radius: 18; visible: screen.premium; color: Look.alpha(screen.deepSurface, 0.7) }
            }
            Column {
                id: progressColumn
                anchors.centerIn: parent
                spacing: 16
                Item {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 86
                    height: 86
                    Shape {
                        anchors.fill: parent
                        ShapePath {
                            strokeColor: Look.alpha(screen.appGreen, 0.16)
                            strokeWidth: 8
                            fillColor: "transparent"
                            capStyle: ShapePath.FlatCap
                            PathAngleArc { centerX: 43; centerY: 43; radiusX: 39; radiusY: 39; startAngle: 0; sweepAngle: 360 }
                        }
                        ShapePath {
                            strokeColor: screen.appGreen
                            strokeWidth: 8
                            fillColor: "transparent"
                            capStyle: ShapePath.RoundCap
                            PathAngleArc {
                                centerX: 43; centerY: 43; radiusX: 39; radiusY: 39
                                startAngle: -90
                                sweepAngle: 360 * ShredderText.ringFraction(screen.manager ? screen.manager.shredProgress : 0)
                            }
                        }
                    }
                    Text {
                        objectName: "percentText"
                        anchors.centerIn: parent
                        text: ShredderText.percentText(screen.manager ? screen.manager.shredProgress : 0)
                        font.family: Theme.fontFamily
                        font.pixelSize: 18
                        font.bold: true
                        color: Theme.primary
                    }
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("shredding")
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.headlineSize
                    font.weight: Font.DemiBold
                    color: Theme.primary
                }
                ProgressLine { text: screen.manager ? ShredderText.passLine(screen.manager.selectedPasses, screen.manager.currentPass) : "" }
                ProgressLine { text: screen.manager ? ShredderText.queueLine(screen.manager.processedFiles, screen.manager.totalFilesToShred) : "" }
                ProgressLine { width: 300; elide: Text.ElideMiddle; text: screen.manager ? screen.manager.currentShreddingFile : "" }
                ProgressLine { text: screen.manager ? ShredderText.estimateLine(screen.manager.estimatedTotalSeconds) : "" }
            }
        }
    }

    component ProgressLine: Text {
        anchors.horizontalCenter: parent.horizontalCenter
        horizontalAlignment: Text.AlignHCenter
        font.family: Theme.fontFamily
        font.pixelSize: Theme.captionSize
        color: Theme.secondary
    }
}
