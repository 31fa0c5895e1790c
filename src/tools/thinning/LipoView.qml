import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as Basic
import QtQuick.Templates as T
import Sorvana.Ui
import Sorvana.Core
import Sorvana.Tools.Thinning

// The thinning screen: intro, header with the settings button, depth buttons, filter menu and
// search, the application list with its selection footer, the sheets, the alerts and the
// progress overlay. Every decision comes from the LipoScreenController; this file lays out.
Item {
    id: screen
    property QtObject manager: null
    // The main window's state (its scan queue), given by the detail pane when the screen is made.
    property QtObject windowState: null
    // The main window's scan queue, when the router placed this screen.
    property QtObject queue: windowState ? windowState.toolScanQueue : null
    readonly property alias controller: controller
    readonly property bool premium: Look.premium
    readonly property color appGreen: Theme.appGreen
    readonly property color warningOrange: Qt.rgba(0.95, 0.55, 0.15, 1)
    readonly property color surface: Theme.premiumGreenSurface
    readonly property color base: Theme.premiumGreenBase
    readonly property color raised: Theme.premiumGreenRaised
    property bool filterDropdownOpen: false
    property var expandedModes: ({})
    readonly property var modeSymbols: ({ safe: "cpu", advanced: "shippingbox", languages: "globe" })

    LipoScreenController {
        id: controller
        manager: screen.manager
        queue: screen.queue
    }
    Component.onCompleted: controller.appeared()
    DropdownHost { id: dropdowns }

    ZirezuvDetailBackground { anchors.fill: parent; visible: screen.premium; appGreen: screen.appGreen }
    Rectangle { anchors.fill: parent; visible: !screen.premium; color: Theme.windowBackground }

    Loader {
        anchors.fill: parent
        active: controller.showIntro
        sourceComponent: ToolIntroView {
            title: qsTr("lipo_title")
            sessionKey: "lipo"
            description: qsTr("lipo_intro_description")
            icon: "scissors"
            color: screen.appGreen
            skipIntroKey: "skipIntro_lipo"
            // `screen.`: the intro card has a controller of its own, which a bare name would reach.
            requiresConfirmation: screen.controller.introNeedsConfirmation
            headerAccessory: settingsButtonComponent
            onStarted: screen.controller.introStarted()
        }
    }

    ColumnLayout {
        id: content
        anchors.fill: parent
        visible: !controller.showIntro
        spacing: 0

        // ---- Header ----
        ColumnLayout {
            Layout.fillWidth: true
            Layout.topMargin: 22
            Layout.leftMargin: 30
            Layout.rightMargin: 30
            Layout.bottomMargin: 16
            spacing: 16
            z: 20
            RowLayout {
                Layout.fillWidth: true
                spacing: 16
                Item {
                    objectName: "headerIcon"
                    Layout.preferredWidth: 52
                    Layout.preferredHeight: 52
                    SymbolIcon { anchors.centerIn: parent; symbol: "scissors"; size: 48; color: screen.appGreen }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: controller.forceIntro = true
                        hoverEnabled: true
                        Basic.ToolTip.visible: containsMouse
                        Basic.ToolTip.delay: 800
                        Basic.ToolTip.text: qsTr("lipo_intro_help")
                    }
                }
                ColumnLayout {
                    spacing: 4
                    Text { text: qsTr("lipo_title"); color: Theme.primary; font.family: Theme.fontFamily; font.pixelSize: Theme.largeTitleSize; font.bold: true }
                    Text { text: qsTr("lipo_subtitle"); color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: Theme.subheadlineSize }
                }
                Item { Layout.fillWidth: true }
                Loader {
                    visible: screen.manager !== null && !screen.manager.isScanning
                    sourceComponent: settingsButtonComponent
                }
            }
            // Depth buttons, filter menu and search.
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 4
                Layout.bottomMargin: 4
                spacing: 10
                visible: screen.manager !== null && !screen.manager.isScanning
                z: screen.filterDropdownOpen ? 1000 : 0
                Row {
                    spacing: 4
                    Repeater {
                        model: [{ d: "safe", c: Qt.rgba(0.12, 0.65, 0.25, 1) }, { d: "complete", c: Qt.rgba(0.85, 0.4, 0, 1) },
                                { d: "deep", c: Qt.rgba(0.78, 0.12, 0.1, 1) }]
                        delegate: Rectangle {
                            objectName: "depth_" + modelData.d
                            readonly property bool selected: controller.selectedScanDepth === modelData.d
                            width: 66; height: 30; radius: 6
                            color: selected ? modelData.c : "transparent"
                            border.width: 1.5
                            border.color: Look.alpha(modelData.c, selected ? 0 : 0.65)
                            scale: depthHover.hovered && !selected ? 1.035 : 1.0
                            Behavior on scale { enabled: Look.animate; Spring { response: 0.3; dampingFraction: 0.82 } }
                            // A caption longer than the button ("Vollständig") shrinks to fit inside its border.
                            Text {
                                objectName: "depthCaption"
                                anchors.centerIn: parent
                                width: parent.width - 8
                                horizontalAlignment: Text.AlignHCenter
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: 8
                                text: qsTr("scan_" + modelData.d)
                                color: parent.selected ? "white" : modelData.c
                                font.family: Theme.fontFamily; font.pixelSize: 11; font.weight: Font.DemiBold
                            }
                            HoverHandler { id: depthHover; cursorShape: Qt.PointingHandCursor }
                            TapHandler { onTapped: controller.selectScanDepth(modelData.d) }
                            Basic.ToolTip.visible: depthHover.hovered
                            Basic.ToolTip.delay: 600
                            Basic.ToolTip.text: controller.depthTooltip(modelData.d)
                        }
                    }
                }
                // Filter menu
                Item {
                    id: filterMenu
                    Layout.preferredWidth: 120
                    Layout.preferredHeight: 34
                    z: screen.filterDropdownOpen ? 1001 : 0
                    Rectangle {
                        id: filterButton
                        objectName: "filterButton"
                        width: filterRow.implicitWidth + 24; height: 30; radius: 6
                        color: screen.premium ? screen.surface : Theme.controlBackground
                        border.width: 1
                        border.color: screen.filterDropdownOpen ? Look.alpha(screen.appGreen, 0.38) : Look.alpha(Theme.secondary, 0.14)
                        Row {
                            id: filterRow
                            anchors.centerIn: parent
                            spacing: 8
                            SymbolIcon { symbol: "line.3.horizontal.decrease.circle"; size: 13; color: Theme.primary; anchors.verticalCenter: parent.verticalCenter }
                            Text { text: controller.filterButtonTitle; color: Theme.primary; font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.DemiBold }
                            SymbolIcon { symbol: screen.filterDropdownOpen ? "chevron.up" : "chevron.down"; size: Theme.captionSize; color: Theme.secondary; anchors.verticalCenter: parent.verticalCenter }
                        }
                        TapHandler { onTapped: screen.filterDropdownOpen = !screen.filterDropdownOpen }
                    }
                    Rectangle {
                        objectName: "filterList"
                        visible: screen.filterDropdownOpen
                        y: 34
                        width: 170
                        height: filterColumn.implicitHeight + 10
                        radius: 9
                        color: screen.premium ? screen.raised : Theme.windowBackground
                        border.width: 1
                        border.color: Qt.rgba(1, 1, 1, 0.1)
                        Column {
                            id: filterColumn
                            x: 5; y: 5
                            width: parent.width - 10
                            spacing: 2
                            Repeater {
                                model: [{ f: "appleSilicon", k: "lipo_filter_apple_silicon" }, { f: "intel", k: "lipo_filter_intel" },
                                        { f: "languages", k: "lipo_filter_languages" }, { f: "biggestSavings", k: "lipo_filter_biggest_savings" }]
                                delegate: Rectangle {
                                    objectName: "filter_" + modelData.f
                                    readonly property bool selected: controller.selectedFilters.indexOf(modelData.f) >= 0
                                    width: parent.width; height: 30; radius: 5
                                    color: itemHover.hovered ? Look.alpha(Theme.secondary, 0.1) : "transparent"
                                    RowLayout {
                                        anchors.fill: parent
                                        anchors.leftMargin: 10
                                        anchors.rightMargin: 10
                                        spacing: 8
                                        Text {
                                            text: qsTr(modelData.k)
                                            color: parent.parent.selected ? Theme.primary : Theme.secondary
                                            font.family: Theme.fontFamily; font.pixelSize: 13
                                            font.weight: parent.parent.selected ? Font.Medium : Font.Normal
                                        }
                                        Item { Layout.fillWidth: true }
                                        SymbolIcon { visible: parent.parent.selected; symbol: "checkmark"; size: 10; weight: Font.Bold; color: screen.appGreen }
                                    }
                                    HoverHandler { id: itemHover }
                                    TapHandler { onTapped: controller.toggleFilter(modelData.f) }
                                }
                            }
                        }
                    }
                }
                // Search
                Rectangle {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 30
                    radius: 6
                    color: screen.premium ? Qt.rgba(20 / 255, 30 / 255, 25 / 255, 0.88) : Look.alpha(Theme.controlBackground, 0.5)
                    border.width: 1
                    border.color: Look.alpha(Theme.secondary, 0.1)
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 8
                        anchors.rightMargin: 8
                        SymbolIcon { symbol: "magnifyingglass"; size: 13; color: Theme.secondary }
                        TextInput {
                            id: searchInput
                            objectName: "searchField"
                            Layout.fillWidth: true
                            text: controller.searchText
                            color: Theme.primary
                            font.family: Theme.fontFamily; font.pixelSize: 13
                            clip: true
                            onTextEdited: controller.searchText = text
                            Text {
                                visible: searchInput.text.length === 0
                                text: qsTr("search_by_name")
                                color: Theme.tertiary
                                font: searchInput.font
                            }
                        }
                        SymbolIcon {
                            visible: controller.searchText.length > 0
                            symbol: "xmark.circle.fill"; size: 13; color: Theme.secondary
                            TapHandler { onTapped: controller.searchText = "" }
                        }
                    }
                }
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                visible: screen.premium
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: "transparent" }
                    GradientStop { position: 0.25; color: Look.alpha(screen.appGreen, 0.6) }
                    GradientStop { position: 0.5; color: Look.alpha(screen.appGreen, 0.75) }
                    GradientStop { position: 0.75; color: Look.alpha(screen.appGreen, 0.6) }
                    GradientStop { position: 1; color: "transparent" }
                }
            }
            Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; visible: !screen.premium; color: Look.alpha(Theme.secondary, 0.3) }
        }

        // ---- Content ----
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            QueuedToolWaitingView {
                anchors.fill: parent
                visible: controller.contentState === "waiting"
                item: "appThinning"
                activeTitle: screen.queue ? screen.queue.activeTitle : ""
                startNowAction: function () { if (screen.queue) screen.queue.prioritize("appThinning") }
                cancelAction: function () { if (screen.queue) screen.queue.cancel("appThinning") }
            }
            Loader {
                anchors.fill: parent
                active: controller.contentState === "scanning"
                sourceComponent: EstimatedCircularProgressView {
                    message: controller.scanMessage
                    subMessage: controller.scanSubMessage
                    color: screen.appGreen
                    estimatedDuration: 16
                    externalProgress: controller.scanProgress
                    onAborted: controller.abortScan()
                }
            }
            ListView {
                id: list
                objectName: "appList"
                anchors.fill: parent
                visible: controller.contentState === "list"
                clip: true
                topMargin: 16
                bottomMargin: 8
                spacing: screen.premium ? (compactList.value ? 9 : 12) : 0
                model: controller.rows
                Basic.ScrollBar.vertical: Basic.ScrollBar { policy: Basic.ScrollBar.AsNeeded }
                delegate: AppRow { width: list.width - 60; x: 30 }
            }
            Column {
                objectName: "emptyState"
                anchors.centerIn: parent
                visible: controller.contentState === "empty"
                spacing: 16
                SymbolIcon { anchors.horizontalCenter: parent.horizontalCenter; symbol: "checkmark.seal.fill"; size: 60; color: "#34c759" }
                Text { anchors.horizontalCenter: parent.horizontalCenter; text: qsTr("lipo_all_optimized"); color: Theme.primary; font.family: Theme.fontFamily; font.pixelSize: Theme.title3Size; font.weight: Font.DemiBold }
                Text { anchors.horizontalCenter: parent.horizontalCenter; text: qsTr("lipo_no_unoptimized_apps"); color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: Theme.bodySize }
            }
        }

        // ---- Selection footer ----
        Rectangle {
            objectName: "selectionFooter"
            Layout.fillWidth: true
            Layout.preferredHeight: 64
            visible: controller.footerVisible
            color: screen.premium ? Look.alpha(screen.base, 0.9) : Look.alpha(Theme.windowBackground, 0.8)
            Rectangle { width: parent.width; height: 1; color: screen.premium ? Look.alpha(screen.appGreen, 0.2) : Look.alpha(Theme.secondary, 0.2) }
            RowLayout {
                anchors.fill: parent
                anchors.margins: 16
                spacing: 12
                Text { text: controller.footerCountText; color: Theme.primary; font.family: Theme.fontFamily; font.pixelSize: Theme.title2Size; font.bold: true }
                Item { Layout.fillWidth: true }
                ModernButton {
                    objectName: "optimizeSelected"
                    text: controller.footerButtonText
                    enabled: controller.footerEnabled
                    onClicked: controller.optimizeSelectedApps()
                }
            }
        }
    }
    AppStorage { id: compactList; key: "compactList"; defaultValue: true }

    // ---- Row ----
    component AppRow: Rectangle {
        id: row
        required property string appId
        required property string name
        required property string iconSource
        required property bool isSelected
        required property bool isOptimized
        required property bool hasError
        required property bool isPartiallyOptimized
        required property var savingsLabels
        required property string optimizeTitle
        required property bool optimizeEnabled
        required property bool selectable
        required property string lockReason
        required property string warningTitle
        required property string warningText
        readonly property bool compact: compactList.value
        objectName: "row_" + name
        height: rowLayout.implicitHeight + (compact ? (screen.premium ? 24 : 12) : (screen.premium ? 32 : 16))
        radius: 12
        color: !screen.premium ? "transparent" : isPartiallyOptimized ? Qt.rgba(0.3, 0.34, 0.14, 0.98) : Look.alpha(screen.surface, 0.98)
        border.width: screen.premium ? 1 : 0
        border.color: rowHover.hovered && Look.transitions
                      ? (isPartiallyOptimized ? Qt.rgba(0.72, 0.54, 0.12, 0.55) : Qt.rgba(0.15, 0.75, 0.3, 0.5))
                      : (isPartiallyOptimized ? Qt.rgba(0.72, 0.54, 0.12, 0.22) : Look.alpha(Theme.secondary, 0.1))
        HoverHandler { id: rowHover; enabled: screen.premium }
        RowLayout {
            id: rowLayout
            anchors.fill: parent
            anchors.leftMargin: screen.premium ? 16 : 8
            anchors.rightMargin: screen.premium ? 16 : 8
            spacing: 16
            RowLayout {
                objectName: "rowLeft"
                spacing: 16
                SymbolIcon {
                    visible: !row.isOptimized && !row.hasError
                    symbol: row.isSelected ? "checkmark.circle.fill" : "circle"
                    size: row.compact ? 20 : 22
                    weight: Font.DemiBold
                    color: row.isSelected ? screen.appGreen : Theme.secondary
                }
                Item {
                    Layout.preferredWidth: row.compact ? 40 : 50
                    Layout.preferredHeight: row.compact ? 40 : 50
                    Image {
                        anchors.fill: parent
                        visible: row.iconSource !== "" && status === Image.Ready
                        source: row.iconSource !== "" ? "file://" + row.iconSource : ""
                        sourceSize: Qt.size(100, 100)
                        fillMode: Image.PreserveAspectFit
                    }
                    Rectangle {
                        anchors.fill: parent
                        visible: row.iconSource === ""
                        radius: 10
                        color: Look.alpha(screen.appGreen, 0.18)
                        SymbolIcon { anchors.centerIn: parent; symbol: "app.fill"; size: parent.width * 0.55; color: screen.appGreen }
                    }
                }
                ColumnLayout {
                    spacing: 4
                    Text { text: row.name; color: Theme.primary; font.family: Theme.fontFamily; font.pixelSize: Theme.headlineSize; font.weight: Font.DemiBold }
                    Text {
                        objectName: "successLine"
                        visible: row.isOptimized
                        text: qsTr("lipo_optimized_success"); color: "#34c759"; font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize
                    }
                    Text {
                        objectName: "lockReasonLine"
                        visible: row.lockReason !== ""
                        text: row.lockReason
                        color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize
                    }
                    Row {
                        visible: !row.isOptimized
                        spacing: 12
                        Repeater {
                            model: row.savingsLabels
                            delegate: Row {
                                spacing: 4
                                SymbolIcon { symbol: modelData.symbol; size: Theme.captionSize; color: modelData.green ? "#34c759" : Theme.secondary; anchors.verticalCenter: parent.verticalCenter }
                                Text { text: modelData.text; color: modelData.green ? "#34c759" : Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize }
                            }
                        }
                    }
                }
                TapHandler { onTapped: if (row.selectable) controller.toggleSelection(row.appId) }
            }
            Item { Layout.fillWidth: true }
            SymbolIcon { visible: row.isOptimized; symbol: "checkmark.circle.fill"; size: Theme.title2Size; color: "#34c759" }
            Rectangle {
                id: warning
                objectName: "warningButton"
                visible: !row.isOptimized && row.hasError
                width: 32; height: 26; radius: 6
                color: warnHover.hovered ? Look.alpha(screen.warningOrange, 0.16) : "transparent"
                SymbolIcon {
                    anchors.centerIn: parent
                    symbol: "exclamationmark.triangle.fill"; size: 20; weight: Font.DemiBold; color: screen.warningOrange
                    scale: warnHover.hovered && Look.transitions ? 1.15 : 1
                }
                HoverHandler { id: warnHover; cursorShape: Qt.PointingHandCursor }
                TapHandler { onTapped: warnPopover.visible ? warnPopover.close() : warnPopover.open() }
                Basic.ToolTip.visible: warnHover.hovered && !warnPopover.visible
                Basic.ToolTip.delay: 800
                Basic.ToolTip.text: row.warningTitle
                TransitionAwarePopup {
                    id: warnPopover
                    objectName: "warningPopover"
                    x: -width - 8
                    y: -height / 2 + warning.height / 2
                    width: 270
                    padding: 14
                    closePolicy: Basic.Popup.CloseOnEscape | Basic.Popup.CloseOnPressOutside
                    background: Rectangle { radius: 10; color: screen.premium ? screen.surface : Theme.windowBackground }
                    contentItem: Column {
                        spacing: 8
                        Row {
                            spacing: 6
                            SymbolIcon { symbol: "exclamationmark.triangle.fill"; size: Theme.headlineSize; color: screen.warningOrange }
                            Text { text: row.warningTitle; color: Theme.primary; font.family: Theme.fontFamily; font.pixelSize: 13; font.bold: true }
                        }
                        Text {
                            width: 242
                            text: row.warningText
                            wrapMode: Text.WordWrap
                            color: Look.alpha(screen.warningOrange, 0.8)
                            font.family: Theme.fontFamily; font.pixelSize: 11
                        }
                    }
                }
            }
            ModernButton {
                objectName: "optimizeButton"
                visible: !row.isOptimized && !row.hasError
                text: row.optimizeTitle
                enabled: row.optimizeEnabled
                onClicked: controller.optimizeSingleApp(row.appId)
            }
        }
        Rectangle {
            visible: !screen.premium
            anchors.bottom: parent.bottom
            width: parent.width; height: 1
            color: Look.alpha(Theme.secondary, 0.25)
        }
    }

    // ---- Settings button and panel ----
    Component {
        id: settingsButtonComponent
        Rectangle {
            id: gear
            objectName: "settingsButton"
            width: 34; height: 34; radius: 17
            color: screen.premium ? screen.surface : screen.appGreen
            border.width: 1
            border.color: Look.alpha(screen.appGreen, 0.22)
            SymbolIcon { anchors.centerIn: parent; symbol: "gearshape.fill"; size: 16; weight: Font.DemiBold; color: screen.premium ? screen.appGreen : "white" }
            HoverHandler { id: gearHover; cursorShape: Qt.PointingHandCursor }
            TapHandler { onTapped: Look.withTransitionPreference(() => { controller.settingsOpen = !controller.settingsOpen }) }
            Basic.ToolTip.visible: gearHover.hovered
            Basic.ToolTip.delay: 800
            Basic.ToolTip.text: qsTr("lipo_settings_help")
            TransitionAwarePopup {
                id: popover
                objectName: "settingsPopover"
                y: gear.height + 8
                x: Math.min(0, gear.width - width)
                width: 390
                padding: screen.premium ? 18 : 14
                // The intro's gear and the header's share the flag; only the one on screen opens.
                visible: controller.settingsOpen && gear.visible
                onClosed: controller.settingsOpen = false
                closePolicy: Basic.Popup.CloseOnEscape | Basic.Popup.CloseOnPressOutside
                background: Rectangle { radius: 14; color: screen.premium ? screen.base : Theme.windowBackground; border.width: 1; border.color: Look.alpha(screen.appGreen, 0.22) }
                contentItem: SettingsPanel {}
            }
        }
    }

    component SettingsPanel: Column {
        spacing: 14
        RowLayout {
            width: parent.width
            spacing: 10
            Rectangle {
                Layout.preferredWidth: 34; Layout.preferredHeight: 34; radius: 17
                color: screen.premium ? screen.surface : screen.appGreen
                border.width: 1
                border.color: Look.alpha(screen.appGreen, 0.22)
                SymbolIcon { anchors.centerIn: parent; symbol: "scissors"; size: 16; weight: Font.DemiBold; color: screen.premium ? screen.appGreen : "white" }
            }
            Column {
                Layout.fillWidth: true
                spacing: 2
                Text { text: qsTr("lipo_settings_title"); color: Theme.primary; font.family: Theme.fontFamily; font.pixelSize: Theme.headlineSize; font.weight: Font.DemiBold }
                Text { width: parent.width; text: controller.settingsSubtitle; color: Theme.secondary; wrapMode: Text.WordWrap; font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize }
            }
        }
        Column {
            width: parent.width
            spacing: 8
            ToggleRow { title: qsTr("lipo_create_backup"); detail: qsTr("lipo_create_backup_desc"); symbol: "arrow.counterclockwise.circle.fill"; checked: controller.createBackups; onToggled: (v) => controller.createBackups = v }
            ToggleRow { title: qsTr("lipo_final_report"); detail: qsTr("lipo_final_report_desc"); symbol: "doc.text.magnifyingglass"; checked: controller.finalReport; onToggled: (v) => controller.finalReport = v }
            ToggleRow { title: qsTr("lipo_show_high_risk"); detail: qsTr("lipo_show_high_risk_desc"); symbol: "exclamationmark.triangle.fill"; checked: controller.showHighRiskApps; onToggled: (v) => controller.showHighRiskApps = v }
            PickerRow {
                z: dropdowns.openDropdown === "lipo_default_mode" ? 1000 : 0
                symbol: "slider.horizontal.3"; title: qsTr("privacy_start_depth"); detail: ""
                pickerId: "lipo_default_mode"; pickerWidth: 130; dropUp: false
                options: ["safe", "complete", "deep"]
                labelFor: (o) => o === "safe" || o === "complete" || o === "deep" ? qsTr("cache_preset_" + o) : o
                selection: controller.defaultScanDepth
                onPicked: (o) => controller.defaultScanDepth = o
            }
            PickerRow {
                z: dropdowns.openDropdown === "lipo_backup_retention" ? 1000 : 0
                symbol: "calendar.badge.clock"; title: qsTr("lipo_backup_retention"); detail: qsTr("lipo_backup_retention_desc")
                pickerId: "lipo_backup_retention"; pickerWidth: 100; dropUp: true
                options: ["never", "7d", "30d", "6m"]
                labelFor: (o) => o === "7d" || o === "30d" || o === "6m" ? qsTr("lipo_backup_retention_" + o) : qsTr("lipo_backup_retention_never")
                selection: controller.backupRetention
                onPicked: (o) => controller.backupRetention = o
            }
            LinkRow { objectName: "openBackupsFolder"; symbol: "folder"; text: qsTr("lipo_open_backups"); onActivated: controller.openBackupsFolder() }
            LinkRow { objectName: "viewBackups"; symbol: "arrow.counterclockwise"; text: qsTr("lipo_view_backups"); onActivated: controller.viewBackups() }
        }
    }

    component ToggleRow: Rectangle {
        id: toggle
        property string title
        property string detail
        property string symbol
        property bool checked
        signal toggled(bool value)
        width: parent ? parent.width : 354
        height: toggleLayout.implicitHeight + 24
        radius: 10
        color: screen.premium ? screen.surface : Look.alpha(Theme.secondary, 0.08)
        RowLayout {
            id: toggleLayout
            anchors.fill: parent
            anchors.margins: 12
            spacing: 10
            SymbolIcon { Layout.alignment: Qt.AlignTop; symbol: toggle.symbol; size: 16; weight: Font.DemiBold; color: screen.appGreen }
            Column {
                Layout.fillWidth: true
                spacing: 3
                Text { text: toggle.title; color: Theme.primary; font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.DemiBold }
                Text { width: parent.width; text: toggle.detail; color: Theme.secondary; wrapMode: Text.WordWrap; font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize }
            }
            GreenSwitch {
                checked: toggle.checked
                onToggled: toggle.toggled(checked)
            }
        }
    }

    // A switch whose track is green while on (the plain style draws on and off nearly alike here).
    component GreenSwitch: Basic.Switch {
        id: sw
        padding: 0
        Accessible.role: Accessible.CheckBox
        Accessible.checked: checked
        indicator: Rectangle {
            implicitWidth: 38
            implicitHeight: 22
            radius: 11
            color: sw.checked ? screen.appGreen : Look.alpha(Theme.secondary, 0.35)
            opacity: sw.enabled ? 1 : 0.5
            Rectangle {
                width: 18; height: 18; radius: 9
                y: 2
                x: sw.checked ? parent.width - width - 2 : 2
                color: "white"
                Behavior on x { enabled: Look.animate; NumberAnimation { duration: 140 } }
            }
        }
    }

    component PickerRow: Rectangle {
        id: pickerRow
        property string symbol
        property string title
        property string detail
        property string pickerId
        property real pickerWidth: 100
        property bool dropUp: false
        property var options: []
        property var labelFor: function (o) { return o }
        property var selection
        signal picked(var option)
        width: parent ? parent.width : 354
        height: pickerLayout.implicitHeight + 24
        color: screen.premium ? screen.surface : Look.alpha(Theme.secondary, 0.08)
        RowLayout {
            id: pickerLayout
            anchors.fill: parent
            anchors.margins: 12
            spacing: 10
            SymbolIcon { symbol: pickerRow.symbol; size: 16; weight: Font.DemiBold; color: screen.appGreen }
            Column {
                Layout.fillWidth: true
                spacing: 3
                Text { text: pickerRow.title; color: Theme.primary; font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.DemiBold }
                Text { visible: pickerRow.detail !== ""; width: parent.width; text: pickerRow.detail; color: Theme.secondary; wrapMode: Text.WordWrap; font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize }
            }
            PremiumPicker {
                objectName: "picker_" + pickerRow.pickerId
                Layout.preferredWidth: pickerRow.pickerWidth
                pickerId: pickerRow.pickerId
                host: dropdowns
                options: pickerRow.options
                labelFor: pickerRow.labelFor
                selection: pickerRow.selection
                dropUp: pickerRow.dropUp
                isOpaque: true
                onPicked: (o) => pickerRow.picked(o)
            }
        }
    }

    component LinkRow: Rectangle {
        id: link
        property string symbol
        property string text
        signal activated()
        width: parent ? parent.width : 354
        height: 40
        radius: 10
        color: screen.premium ? screen.surface : Look.alpha(Theme.secondary, 0.1)
        Row {
            anchors.verticalCenter: parent.verticalCenter
            x: 10
            spacing: 8
            SymbolIcon { symbol: link.symbol; size: 13; color: screen.appGreen; anchors.verticalCenter: parent.verticalCenter }
            Text { text: link.text; color: screen.appGreen; font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.DemiBold }
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        TapHandler { onTapped: link.activated() }
    }

    // ---- Sheets ----
    // A centred modal card; `wanted` opens and closes it, `dismissed` tells the controller it has
    // finished closing, however it was closed.
    component Sheet: Basic.Popup {
        id: sheet
        property bool wanted: false
        property real sheetWidth: 480
        signal dismissed()
        anchors.centerIn: parent
        width: sheetWidth
        modal: true
        focus: true
        padding: 24
        closePolicy: Basic.Popup.CloseOnEscape
        onWantedChanged: wanted ? open() : close()
        Component.onCompleted: if (wanted) open()
        // A change of `wanted` while the sheet was still coming in or going out is applied once
        // that transition has ended.
        onOpened: if (!wanted) close()
        onClosed: { dismissed(); if (wanted) open() }
        background: Rectangle { radius: 14; color: screen.premium ? screen.base : Theme.windowBackground; border.width: 1; border.color: Look.alpha(screen.appGreen, 0.2) }
        enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Look.animate ? 160 : 0 } }
        exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: Look.animate ? 120 : 0 } }
        T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.45) }
    }

    component SheetText: Text {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        font.family: Theme.fontFamily
    }

    Sheet {
        id: optimizationSheet
        objectName: "optimizationSheet"
        wanted: controller.optimizationSheetOpen
        onDismissed: { screen.expandedModes = ({}); controller.optimizationSheetDismissed() }
        contentItem: ColumnLayout {
            spacing: 14
            Item {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 60; Layout.preferredHeight: 60
                Image { anchors.fill: parent; visible: controller.sheetIcon !== ""; source: controller.sheetIcon !== "" ? "file://" + controller.sheetIcon : ""; sourceSize: Qt.size(120, 120) }
                SymbolIcon { anchors.centerIn: parent; visible: controller.sheetIcon === ""; symbol: "scissors"; size: 48; weight: Font.DemiBold; color: screen.appGreen }
            }
            SheetText { text: qsTr("lipo_optimization_options"); color: Theme.primary; font.pixelSize: Theme.title2Size; font.bold: true }
            SheetText { objectName: "sheetMessage"; text: controller.sheetMessage; color: Theme.secondary; font.pixelSize: 13; font.weight: Font.Medium; Layout.leftMargin: 8; Layout.rightMargin: 8 }
            ColumnLayout {
                visible: controller.sheetShowsSigningWarning
                Layout.fillWidth: true
                spacing: 8
                SymbolIcon { Layout.alignment: Qt.AlignHCenter; symbol: "exclamationmark.triangle.fill"; size: 24; weight: Font.DemiBold; color: screen.warningOrange }
                SheetText { text: qsTr("lipo_signed_warning_tooltip"); color: screen.warningOrange; font.pixelSize: 12; font.weight: Font.DemiBold }
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: modeColumn.implicitHeight + 24
                radius: 10
                color: screen.premium ? Look.alpha(screen.surface, 0.98) : Look.alpha(Theme.secondary, 0.08)
                Column {
                    id: modeColumn
                    x: 12; y: 12
                    width: parent.width - 24
                    spacing: 10
                    Repeater {
                        model: controller.sheetModeRows
                        delegate: Rectangle {
                            objectName: "mode_" + modelData.mode
                            readonly property bool expanded: screen.expandedModes[modelData.mode] === true
                            width: modeColumn.width
                            height: modeInner.implicitHeight + 20
                            radius: 9
                            color: screen.premium ? Look.alpha(screen.raised, 0.98) : Look.alpha(Theme.secondary, 0.04)
                            opacity: modelData.available ? 1 : 0.38
                            Column {
                                id: modeInner
                                x: 10; y: 10
                                width: parent.width - 20
                                spacing: 8
                                RowLayout {
                                    width: parent.width
                                    spacing: 10
                                    SymbolIcon { symbol: modelData.selected ? "checkmark.square.fill" : "square"; size: 16; weight: Font.DemiBold; color: modelData.selected ? screen.appGreen : Theme.secondary }
                                    SymbolIcon {
                                        Layout.preferredWidth: 27
                                        symbol: screen.modeSymbols[modelData.mode]
                                        size: 18; weight: Font.DemiBold; color: screen.appGreen
                                    }
                                    Column {
                                        Layout.fillWidth: true
                                        spacing: 2
                                        Text { text: qsTr("lipo_mode_" + modelData.mode); color: Theme.primary; font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.DemiBold }
                                        Text { text: modelData.summary; color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize }
                                    }
                                    Rectangle {
                                        visible: modelData.mode !== "safe"
                                        width: 26; height: 26; radius: 7
                                        color: Qt.rgba(1, 1, 1, 0.05)
                                        SymbolIcon { anchors.centerIn: parent; symbol: parent.parent.parent.parent.expanded ? "chevron.up" : "chevron.down"; size: 12; weight: Font.Bold; color: Theme.secondary }
                                        TapHandler {
                                            enabled: modelData.available
                                            onTapped: {
                                                const e = Object.assign({}, screen.expandedModes)
                                                e[modelData.mode] = !(e[modelData.mode] === true)
                                                screen.expandedModes = e
                                            }
                                        }
                                        Basic.ToolTip.visible: expandHover.hovered
                                        Basic.ToolTip.text: qsTr("lipo_mode_expand_help")
                                        HoverHandler { id: expandHover }
                                    }
                                }
                                Text {
                                    visible: parent.parent.expanded
                                    x: 63
                                    width: parent.width - 63
                                    wrapMode: Text.WordWrap
                                    text: modelData.mode === "advanced" ? qsTr("lipo_mode_advanced_detail") : qsTr("lipo_mode_languages_detail")
                                    color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize
                                }
                            }
                            TapHandler {
                                enabled: modelData.available
                                onTapped: (point) => { if (point.position.x < parent.width - 40) controller.toggleSheetMode(modelData.mode) }
                            }
                        }
                    }
                }
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 44
                radius: 10
                color: screen.premium ? Look.alpha(screen.raised, controller.createBackups ? 0.98 : 0.72) : Look.alpha(Theme.secondary, 0.06)
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    Text { Layout.fillWidth: true; text: qsTr("lipo_create_backup"); color: Theme.primary; font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.DemiBold }
                    GreenSwitch { checked: controller.createBackups; onToggled: controller.createBackups = checked }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.topMargin: 6
                spacing: 10
                ModernButton {
                    objectName: "sheetConfirm"
                    Layout.fillWidth: true
                    fullWidth: true
                    text: controller.sheetConfirmLabel
                    enabled: controller.sheetConfirmEnabled
                    onClicked: controller.confirmOptimizationSheet()
                }
                ModernButton {
                    objectName: "sheetCancel"
                    Layout.fillWidth: true
                    fullWidth: true
                    color: Look.alpha("gray", 0.55)
                    text: qsTr("cancel")
                    onClicked: controller.cancelOptimizationSheet()
                }
            }
        }
    }

    Sheet {
        id: sensitiveSheet
        objectName: "sensitiveSheet"
        wanted: controller.sensitiveSheetOpen
        onDismissed: controller.sensitiveSheetDismissed()
        contentItem: ColumnLayout {
            spacing: 16
            SymbolIcon { Layout.alignment: Qt.AlignHCenter; symbol: "exclamationmark.triangle.fill"; size: 42; weight: Font.DemiBold; color: screen.warningOrange }
            SheetText { text: qsTr("lipo_sensitive_deep_title"); color: Theme.primary; font.pixelSize: Theme.title2Size; font.bold: true }
            SheetText { text: qsTr("lipo_sensitive_deep_message"); color: Theme.secondary; font.pixelSize: 13; font.weight: Font.Medium }
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: namesColumn.implicitHeight + 20
                radius: 10
                color: screen.premium ? Look.alpha(screen.surface, 0.98) : Look.alpha(Theme.secondary, 0.08)
                Column {
                    id: namesColumn
                    anchors.centerIn: parent
                    spacing: 5
                    Repeater {
                        model: controller.sensitiveAppNames
                        delegate: Text { anchors.horizontalCenter: parent.horizontalCenter; text: modelData; color: screen.warningOrange; font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.DemiBold }
                    }
                }
            }
            ModernButton { objectName: "sensitiveConfirm"; Layout.fillWidth: true; fullWidth: true; color: screen.warningOrange; text: qsTr("lipo_sensitive_deep_confirm"); onClicked: controller.confirmSensitiveSheet() }
            ModernButton { objectName: "sensitiveCancel"; Layout.fillWidth: true; fullWidth: true; color: Look.alpha("gray", 0.55); text: qsTr("cancel"); onClicked: controller.cancelSensitiveSheet() }
        }
    }

    Sheet {
        id: validationSheet
        objectName: "validationSheet"
        sheetWidth: 500
        wanted: controller.validationReportOpen
        onDismissed: controller.closeValidationReport()
        contentItem: ColumnLayout {
            spacing: 16
            readonly property color tone: controller.validationAllPassed ? screen.appGreen : screen.warningOrange
            SymbolIcon { Layout.alignment: Qt.AlignHCenter; symbol: controller.validationAllPassed ? "checkmark.seal.fill" : "exclamationmark.triangle.fill"; size: 42; weight: Font.DemiBold; color: parent.tone }
            SheetText { text: qsTr("lipo_validation_title"); color: Theme.primary; font.pixelSize: Theme.title2Size; font.bold: true }
            SheetText { text: controller.validationSubtitle; color: Theme.secondary; font.pixelSize: 13; font.weight: Font.Medium }
            SheetText { objectName: "validationSavings"; text: controller.validationSavingsText; color: screen.appGreen; font.pixelSize: 14; font.weight: Font.DemiBold }
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: checks.implicitHeight + 28
                radius: 12
                color: screen.premium ? Look.alpha(screen.surface, 0.98) : Look.alpha(Theme.secondary, 0.08)
                Column {
                    id: checks
                    x: 14; y: 14
                    width: parent.width - 28
                    spacing: 8
                    Repeater {
                        model: controller.validationChecks
                        delegate: RowLayout {
                            width: checks.width
                            spacing: 10
                            readonly property color rowColor: modelData.passed ? screen.appGreen : screen.warningOrange
                            SymbolIcon { symbol: modelData.passed ? "checkmark.circle.fill" : "exclamationmark.triangle.fill"; size: 14; color: parent.rowColor }
                            Text { Layout.fillWidth: true; wrapMode: Text.WordWrap; text: modelData.title; color: parent.rowColor; font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.DemiBold }
                            Text { text: modelData.status; color: parent.rowColor; font.family: Theme.fontFamily; font.pixelSize: 12; font.weight: Font.Medium }
                        }
                    }
                }
            }
            ModernButton {
                objectName: "validationClose"
                Layout.fillWidth: true; fullWidth: true
                color: controller.validationAllPassed ? screen.appGreen : screen.warningOrange
                text: qsTr("close")
                onClicked: validationSheet.close()
            }
        }
    }

    Sheet {
        id: backupSheet
        objectName: "backupSheet"
        sheetWidth: 620
        padding: 22
        wanted: controller.backupManagerOpen
        onDismissed: controller.closeBackupManager()
        contentItem: ColumnLayout {
            spacing: 16
            RowLayout {
                Layout.fillWidth: true
                Column {
                    Layout.fillWidth: true
                    spacing: 4
                    Text { text: qsTr("lipo_backups_title"); color: Theme.primary; font.family: Theme.fontFamily; font.pixelSize: Theme.title2Size; font.bold: true }
                    Text { text: qsTr("lipo_backups_subtitle"); color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: Theme.subheadlineSize }
                }
                SymbolIcon {
                    objectName: "backupClose"
                    symbol: "xmark.circle.fill"; size: 20
                    color: closeHover.hovered ? "white" : Look.alpha(Theme.secondary, 0.6)
                    scale: closeHover.hovered ? 1.12 : 1
                    HoverHandler { id: closeHover; cursorShape: Qt.PointingHandCursor }
                    TapHandler { onTapped: controller.closeBackupManager() }
                }
            }
            ListView {
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(420, contentHeight)
                visible: controller.backups.length > 0
                clip: true
                spacing: 10
                model: controller.backups
                delegate: Rectangle {
                    objectName: "backup_" + modelData.appName
                    width: ListView.view.width
                    height: Math.max(66, backupTexts.implicitHeight + 24)
                    radius: 10
                    color: screen.premium ? Look.alpha(screen.surface, 0.98) : Theme.controlBackground
                    RowLayout {
                        anchors.fill: parent
                        anchors.margins: 12
                        spacing: 12
                        Rectangle {
                            Layout.preferredWidth: 42; Layout.preferredHeight: 42; radius: 9
                            color: Look.alpha(screen.appGreen, 0.18)
                            SymbolIcon { anchors.centerIn: parent; symbol: "archivebox.fill"; size: 22; color: screen.appGreen }
                        }
                        Column {
                            id: backupTexts
                            Layout.fillWidth: true
                            spacing: 4
                            Text { text: modelData.appName; color: Theme.primary; font.family: Theme.fontFamily; font.pixelSize: 14; font.weight: Font.DemiBold }
                            Text { width: parent.width; text: modelData.originalPath; elide: Text.ElideMiddle; color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize }
                            Text { text: modelData.detail; color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize }
                        }
                        Rectangle {
                            objectName: "restoreButton"
                            width: restoreText.implicitWidth + 32; height: restoreText.implicitHeight + 12; radius: height / 2
                            color: screen.appGreen
                            scale: restoreHover.hovered ? 1.04 : 1
                            Text { id: restoreText; anchors.centerIn: parent; text: qsTr("lipo_restore_backup"); color: "white"; font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.DemiBold }
                            HoverHandler { id: restoreHover; cursorShape: Qt.PointingHandCursor }
                            TapHandler { onTapped: controller.restoreBackup(modelData.backupPath) }
                        }
                        Rectangle {
                            objectName: "deleteButton"
                            width: deleteText.implicitWidth + 24; height: deleteText.implicitHeight + 12; radius: height / 2
                            color: Look.alpha(Theme.red, deleteHover.hovered ? 0.18 : 0.06)
                            scale: deleteHover.hovered ? 1.04 : 1
                            Text { id: deleteText; anchors.centerIn: parent; text: qsTr("delete"); color: Theme.red; font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.DemiBold }
                            HoverHandler { id: deleteHover; cursorShape: Qt.PointingHandCursor }
                            TapHandler { onTapped: controller.deleteBackup(modelData.backupPath) }
                        }
                    }
                }
            }
            Column {
                Layout.fillWidth: true
                Layout.minimumHeight: 220
                visible: controller.backups.length === 0
                spacing: 10
                topPadding: 60
                SymbolIcon { anchors.horizontalCenter: parent.horizontalCenter; symbol: "archivebox"; size: 42; weight: Font.DemiBold; color: Theme.secondary }
                Text { anchors.horizontalCenter: parent.horizontalCenter; text: qsTr("lipo_no_backups"); color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: Theme.headlineSize }
            }
        }
    }

    // ---- Alerts ----
    component Alert: Sheet {
        id: alert
        property string title
        property string message
        sheetWidth: 360
        padding: 18
        contentItem: ColumnLayout {
            spacing: 10
            SheetText { text: alert.title; color: Theme.primary; font.pixelSize: Theme.bodySize; font.bold: true }
            SheetText { text: alert.message; color: Theme.secondary; font.pixelSize: Theme.calloutSize }
            Loader { Layout.fillWidth: true; sourceComponent: alert.buttons }
        }
        property Component buttons: null
    }

    Alert {
        id: runningAlert
        objectName: "runningAlert"
        wanted: controller.runningAlertOpen
        title: qsTr("lipo_running_app_title")
        message: controller.runningAlertMessage
        // Escape is a cancel.
        onDismissed: if (controller.runningAlertOpen) controller.cancelRunningApp()
        buttons: ColumnLayout {
            spacing: 8
            ModernButton { objectName: "runningContinue"; Layout.fillWidth: true; fullWidth: true; text: qsTr("lipo_close_app_and_continue"); onClicked: controller.acceptRunningApp() }
            ModernButton { objectName: "runningCancel"; Layout.fillWidth: true; fullWidth: true; color: Look.alpha("gray", 0.55); text: qsTr("cancel"); onClicked: controller.cancelRunningApp() }
        }
    }

    Alert {
        id: backupResultAlert
        objectName: "backupResultAlert"
        wanted: controller.backupResultOpen
        title: qsTr("lipo_restore_result_title")
        message: controller.backupResultText
        onDismissed: if (controller.backupResultOpen) controller.dismissBackupResult()
        buttons: ModernButton { objectName: "backupResultOk"; width: parent ? parent.width : 300; fullWidth: true; text: qsTr("cancel"); onClicked: controller.dismissBackupResult() }
    }

    // ---- Progress overlay ----
    Item {
        id: overlay
        objectName: "progressOverlay"
        anchors.fill: parent
        z: 150
        visible: opacity > 0
        opacity: controller.overlayVisible ? 1 : 0
        scale: controller.overlayVisible ? 1 : 0.95
        Behavior on opacity { enabled: Look.animate; NumberAnimation { duration: 180 } }
        Behavior on scale { enabled: Look.animate; NumberAnimation { duration: 180 } }
        Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, screen.premium ? 0.6 : 0.45) }
        MouseArea { anchors.fill: parent; hoverEnabled: true } // the screen below takes no clicks
        Rectangle {
            anchors.centerIn: parent
            width: Math.max(220, card.implicitWidth + 72)
            height: card.implicitHeight + 48
            radius: 16
            color: screen.premium ? screen.base : Theme.windowBackground
            border.width: screen.premium ? 1.2 : 1
            border.color: screen.premium ? Look.alpha(screen.appGreen, 0.35) : Look.alpha(Theme.secondary, 0.25)
            Column {
                id: card
                anchors.centerIn: parent
                spacing: 16
                PremiumLoadingSpinner { anchors.horizontalCenter: parent.horizontalCenter; size: 46; lineWidth: 4.2; tint: screen.appGreen; isAnimating: overlay.visible }
                Column {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 6
                    Text { anchors.horizontalCenter: parent.horizontalCenter; text: controller.overlayTitle; color: Theme.primary; font.family: Theme.fontFamily; font.pixelSize: 15; font.bold: true }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: text !== ""
                        text: controller.overlayName
                        color: screen.appGreen; font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.DemiBold
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
}
