import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Sorvana.Core
import Sorvana.Ui
import Sorvana.Storage
import Sorvana.StorageLeaderboard

// The storage tool: its intro, then the header with its settings, the volume picker, the volume
// card with health, capacity, telemetry and the saved benchmark, First Aid, the external-drive
// clean-ups, the result log, the confirmations, the analysing and benchmark panels, the result
// sheet and the leaderboard. Every decision comes from `screen` (StorageScreenModel); `manager`
// is the scene's StorageManager.
Item {
    id: view

    property QtObject manager: null
    // The main window's state (its scan queue), given by the detail pane when the screen is made.
    property QtObject windowState: null
    property string preferredMountPoint: ""

    readonly property color appGreen: Qt.rgba(0.12, 0.65, 0.25, 1)
    readonly property color appOrange: Qt.rgba(0.85, 0.4, 0.0, 1)
    readonly property color appBlue: Qt.rgba(0.12, 0.56, 1.0, 1)
    readonly property color systemPurple: Qt.rgba(0.69, 0.32, 0.87, 1)
    readonly property color surface: Theme.premiumGreenSurface
    readonly property color surfaceDark: Theme.premiumGreenBase
    readonly property color surfaceLight: Theme.premiumGreenRaised
    readonly property bool premium: screen.premium

    AppStorage { id: monitorSetting; key: "monitorExternalStorage"; defaultValue: true }
    AppStorage { id: minimumSizeSetting; key: "storageMinimumVolumeSizeGB"; defaultValue: 0 }
    AppStorage { id: blockAuxiliarySetting; key: "storageBlockAuxiliaryActions"; defaultValue: true }
    AppStorage { id: removableOnlySetting; key: "storageShowRemovableOnly"; defaultValue: false }
    AppStorage { id: auxiliarySetting; key: "storageShowAuxiliaryVolumes"; defaultValue: false }
    AppStorage { id: unknownSetting; key: "storageShowUnknownVolumes"; defaultValue: false }
    AppStorage { id: detailsSetting; key: "storageShowDiskutilDetails"; defaultValue: false }

    // View state.
    property bool showingSettings: false
    property bool isTelemetryExpanded: false
    property bool isSpeedPerformanceExpanded: true
    property bool isVisible: false
    property real testingTextOpacity: 1.0

    DropdownHost { id: dropdowns }

    StorageScreenModel {
        id: screen
        manager: view.manager
        preferredMountPoint: view.preferredMountPoint
    }
    readonly property alias screen: screen
    readonly property var volume: screen.displayedVolume
    readonly property var card: screen.card

    function toneColor(tone) {
        switch (tone) {
        case "green": return appGreen
        case "red": return Theme.red
        case "secondary": return Theme.secondary
        case "blue": return appBlue
        case "purple": return systemPurple
        default: return appOrange
        }
    }
    function toggleSettings() { Look.withTransitionPreference(() => { view.showingSettings = !view.showingSettings }) }

    // The benchmark button's progress text pulses while a run goes on.
    SequentialAnimation {
        running: view.card.isBenchmarking === true && Look.animate
        loops: Animation.Infinite
        NumberAnimation { target: view; property: "testingTextOpacity"; from: 1.0; to: 0.28; duration: 700; easing.type: Easing.InOutQuad }
        NumberAnimation { target: view; property: "testingTextOpacity"; from: 0.28; to: 1.0; duration: 700; easing.type: Easing.InOutQuad }
        onRunningChanged: if (!running) view.testingTextOpacity = 1.0
    }

    Loader {
        anchors.fill: parent
        sourceComponent: screen.showIntro ? introFace : toolFace
    }

    Component {
        id: introFace
        ToolIntroView {
            objectName: "storageIntro"
            title: qsTr("storage_title")
            sessionKey: "storage"
            description: qsTr("storage_intro_description")
            icon: "externaldrive.badge.checkmark"
            color: view.appGreen
            skipIntroKey: "skipIntro_storage"
            requiresConfirmation: screen.introRequiresConfirmation
            actionTitle: qsTr("tool_intro_open_tool")
            animateEntrance: true
            headerAccessory: settingsButtonComponent
            onStarted: screen.continueFromIntro()
        }
    }

    Component {
        id: toolFace
        Item {
            objectName: "storageTool"
            Component.onCompleted: {
                screen.handleContentAppear()
                view.isVisible = true
            }
            ZirezuvDetailBackground { anchors.fill: parent; visible: view.premium; appGreen: view.appGreen }
            Rectangle { anchors.fill: parent; visible: !view.premium; color: Theme.windowBackground }

            ColumnLayout {
                anchors.fill: parent
                spacing: 0
                HeaderSection {
                    Layout.fillWidth: true
                    Layout.topMargin: 22
                    Layout.leftMargin: 30
                    Layout.rightMargin: 30
                    Layout.bottomMargin: 16
                    z: 10
                    opacity: view.isVisible ? 1 : 0
                    Behavior on opacity { enabled: Look.animate; NumberAnimation { duration: 500; easing.type: Easing.OutCubic } }
                    transform: Translate {
                        y: view.isVisible ? 0 : 20
                        Behavior on y { enabled: Look.animate; NumberAnimation { duration: 500; easing.type: Easing.OutCubic } }
                    }
                }
                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    opacity: view.isVisible ? 1 : 0
                    Behavior on opacity { enabled: Look.animate; SequentialAnimation { PauseAnimation { duration: 140 } NumberAnimation { duration: 500; easing.type: Easing.OutCubic } } }
                    transform: Translate {
                        y: view.isVisible ? 0 : 20
                        Behavior on y { enabled: Look.animate; SequentialAnimation { PauseAnimation { duration: 140 } NumberAnimation { duration: 500; easing.type: Easing.OutCubic } } }
                    }
                    EstimatedCircularProgressView {
                        objectName: "storageLoading"
                        anchors.fill: parent
                        visible: screen.isLoading
                        message: qsTr("storage_loading_volumes")
                        color: view.appGreen
                        estimatedDuration: 8
                        onAborted: screen.abortLoading()
                    }
                    Flickable {
                        id: scroller
                        objectName: "storageScroll"
                        anchors.fill: parent
                        visible: !screen.isLoading
                        contentWidth: width
                        contentHeight: sections.implicitHeight + 40
                        clip: true
                        boundsBehavior: Flickable.StopAtBounds
                        layer.enabled: true
                        layer.effect: EdgeFadeMask { fadeTop: true; fadeBottom: true }
                        Basic.ScrollBar.vertical: Basic.ScrollBar { policy: Basic.ScrollBar.AsNeeded }
                        ColumnLayout {
                            id: sections
                            x: 30
                            y: 16
                            width: scroller.width - 60
                            spacing: 10
                            VolumePicker { Layout.fillWidth: true }
                            VolumeCard { Layout.fillWidth: true; visible: screen.hasDisplayedVolume }
                            FirstAidCard { Layout.fillWidth: true; visible: screen.hasDisplayedVolume }
                            GridLayout {
                                Layout.fillWidth: true
                                visible: screen.hasDisplayedVolume && screen.externalTools.shown === true
                                columns: 2; columnSpacing: 10; rowSpacing: 10
                                ExternalTrashCard { Layout.fillWidth: true; Layout.preferredWidth: 10; Layout.fillHeight: true }
                                ExternalCleanupCard { Layout.fillWidth: true; Layout.preferredWidth: 10; Layout.fillHeight: true }
                            }
                            ResultCard { Layout.fillWidth: true; visible: screen.hasDisplayedVolume && screen.resultText !== "" }
                            EmptyState { Layout.fillWidth: true; Layout.minimumHeight: 300; visible: !screen.hasDisplayedVolume }
                            PremiumIntroSkipToggle {
                                objectName: "externalStoragePrompt"
                                Layout.fillWidth: true
                                Layout.topMargin: 16
                                Layout.leftMargin: 4
                                Layout.rightMargin: 4
                                title: qsTr("external_storage_dont_ask_again")
                                isOn: monitorSetting.value === true
                                tint: view.appGreen
                                onToggledTo: (on) => monitorSetting.value = on
                            }
                        }
                    }
                }
            }

            AnalysisOverlay { anchors.fill: parent; z: 500 }
            BenchmarkOverlay { anchors.fill: parent; z: 600 }
            ConfirmationPanel { anchors.fill: parent; z: 450 }
        }
    }

    // ---- Plain-look confirmations ------------------------------------------------------------
    RedoConfirmationDialog {
        objectName: "storageConfirmationDialog"
        isPresented: screen.openConfirmation !== "" && screen.confirmation.panel !== true
        title: screen.confirmation.title || ""
        message: screen.confirmation.message || ""
        confirmActionTitle: screen.confirmation.confirm || ""
        onConfirmRequested: screen.confirm()
        onCancelRequested: screen.cancelConfirmation()
    }

    // ---- Result sheet -------------------------------------------------------------------------
    Basic.Popup {
        id: resultSheet
        objectName: "storageResultSheet"
        focus: true // takes Escape while it shows
        parent: view
        anchors.centerIn: parent
        modal: true
        visible: screen.showResultPopup
        closePolicy: Basic.Popup.NoAutoClose
        readonly property var sheet: screen.resultSheet
        padding: 0
        background: null
        contentItem: StorageResultView {
            isSuccess: resultSheet.sheet.success === true
            decided: resultSheet.sheet.decided !== false
            // Nothing verified: its own words, never an earlier verdict.
            message: resultSheet.sheet.message || ""
            premium: view.premium
            onDismiss: screen.showResultPopup = false
        }
        width: contentItem.implicitWidth
        onOpened: contentItem.forceActiveFocus()
    }

    // ---- Leaderboard ---------------------------------------------------------------------------
    Basic.Popup {
        id: leaderboard
        objectName: "storageLeaderboard"
        focus: true // takes Escape while it shows
        parent: view
        anchors.centerIn: parent
        width: Math.min(888, view.width - 24)
        height: Math.min(660, view.height - 24)
        modal: true
        padding: 0
        visible: view.manager !== null && view.manager.showBenchmarkModal
        // The content is made once with the screen; each showing loads the lists afresh, and a
        // close makes any answer still on its way stale.
        onAboutToShow: contentItem.model.open()
        onClosed: contentItem.model.close()
        background: Rectangle { radius: 14; color: view.surface; border.color: Qt.rgba(1, 1, 1, 0.08) }
        contentItem: LeaderboardContent { manager: view.manager; onCloseRequested: leaderboard.close() }
    }

    // ---- Header ---------------------------------------------------------------------------------
    component HeaderSection: ColumnLayout {
        spacing: 16
        RowLayout {
            Layout.fillWidth: true
            RowLayout {
                spacing: 16
                SymbolIcon {
                    objectName: "showIntroSymbol"
                    symbol: "externaldrive.badge.checkmark"
                    size: 48
                    color: view.appGreen
                    layer.enabled: view.premium
                    layer.effect: PremiumGlow { glowColor: view.appGreen; active: view.premium; glowRadius: 13; glowOpacity: 0.5 }
                    HoverHandler { id: introHover; cursorShape: Qt.PointingHandCursor }
                    TapHandler { onTapped: screen.forceIntro = true }
                    Basic.ToolTip.visible: introHover.hovered
                    Basic.ToolTip.delay: 800
                    Basic.ToolTip.text: qsTr("show_intro")
                }
                ColumnLayout {
                    spacing: 4
                    Text { text: qsTr("storage_title"); font.family: Theme.roundedFontFamily; font.pixelSize: Theme.largeTitleSize; font.bold: true; color: Theme.primary }
                    Text { text: qsTr("storage_subtitle"); font.family: Theme.roundedFontFamily; font.pixelSize: Theme.subheadlineSize; color: Theme.secondary }
                }
            }
            Item { Layout.fillWidth: true }
            Row {
                objectName: "headerButtons"
                visible: screen.showHeaderButtons
                spacing: 8
                RoundButton {
                    objectName: "refreshButton"
                    symbol: "arrow.triangle.2.circlepath"
                    help: qsTr("storage_refresh_help")
                    onActivated: screen.refresh()
                }
                Loader { sourceComponent: settingsButtonComponent }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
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
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; visible: !view.premium; color: Look.alpha(Theme.secondary, 0.3 * 0.55) }
    }

    component RoundButton: Rectangle {
        id: round
        property string symbol
        property string help
        signal activated()
        readonly property bool lit: roundHover.hovered
        implicitWidth: 34
        implicitHeight: 34
        radius: 17
        color: view.premium ? view.surface : view.appGreen
        border.width: 1
        border.color: Look.alpha(view.appGreen, lit ? 0.55 : 0.22)
        scale: lit && Look.transitions ? 1.08 : 1.0
        Behavior on scale { enabled: Look.animate; Spring { response: 0.25; dampingFraction: 0.78 } }
        layer.enabled: lit && Look.transitions
        layer.effect: Shadow { shadowColor: Look.alpha(view.appGreen, 0.18); shadowRadius: 8 }
        SymbolIcon { anchors.centerIn: parent; symbol: round.symbol; size: 16; weight: Font.DemiBold; color: view.premium ? view.appGreen : "white" }
        HoverHandler { id: roundHover; cursorShape: Qt.PointingHandCursor }
        TapHandler { onTapped: round.activated() }
        Basic.ToolTip.visible: roundHover.hovered
        Basic.ToolTip.delay: 800
        Basic.ToolTip.text: help
    }

    // The settings button with its popover (the header's and the intro's).
    Component {
        id: settingsButtonComponent
        RoundButton {
            id: gear
            objectName: "settingsButton"
            symbol: "gearshape.fill"
            help: qsTr("storage_settings_help")
            onActivated: view.toggleSettings()
            TransitionAwarePopup {
                objectName: "storageSettingsPopover"
                y: gear.height + 8
                x: Math.min(0, gear.width - width)
                width: 395
                padding: view.premium ? 18 : 14
                // The intro's gear and the header's share the flag; only the one on screen opens.
                visible: view.showingSettings && gear.visible
                onClosed: view.showingSettings = false
                closePolicy: Basic.Popup.CloseOnEscape | Basic.Popup.CloseOnPressOutside
                background: Rectangle { radius: 14; color: view.premium ? view.surfaceDark : Theme.windowBackground; border.width: 1; border.color: Look.alpha(view.appGreen, 0.22) }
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
                color: view.premium ? view.surface : view.appGreen
                border.width: 1
                border.color: Look.alpha(view.appGreen, 0.22)
                SymbolIcon { anchors.centerIn: parent; symbol: "externaldrive.badge.checkmark"; size: 16; weight: Font.DemiBold; color: view.premium ? view.appGreen : "white" }
            }
            Column {
                Layout.fillWidth: true
                spacing: 2
                Text { text: qsTr("storage_settings_title"); color: Theme.primary; font.family: Theme.fontFamily; font.pixelSize: Theme.headlineSize; font.weight: Font.DemiBold }
                Text { width: parent.width; text: qsTr("storage_settings_subtitle"); color: Theme.secondary; wrapMode: Text.WordWrap; font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize }
            }
        }
        Flickable {
            width: parent.width
            height: Math.min(480, rows.implicitHeight + 4)
            contentHeight: rows.implicitHeight + 4
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Basic.ScrollBar.vertical: Basic.ScrollBar { policy: Basic.ScrollBar.AsNeeded }
            Column {
                id: rows
                y: 2
                width: parent.width
                spacing: 8
                Rectangle {
                    objectName: "minimumSizeRow"
                    z: dropdowns.openDropdown === "storage_min_size" ? 1000 : 0
                    width: parent.width
                    height: minRow.implicitHeight + 20
                    radius: 8
                    color: view.premium ? view.surface : Theme.controlBackground
                    RowLayout {
                        id: minRow
                        anchors.fill: parent
                        anchors.margins: 10
                        spacing: 10
                        SymbolIcon { Layout.preferredWidth: 24; symbol: "externaldrive.badge.minus"; size: 16; weight: Font.DemiBold; color: view.appGreen }
                        Column {
                            Layout.fillWidth: true
                            spacing: 3
                            Text { width: parent.width; text: qsTr("storage_minimum_volume_size"); wrapMode: Text.WordWrap; color: Theme.primary; font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.DemiBold }
                            Text { width: parent.width; text: qsTr("storage_minimum_volume_size_desc"); color: Theme.secondary; wrapMode: Text.WordWrap; font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize }
                        }
                        PremiumPicker {
                            objectName: "picker_storage_min_size"
                            Layout.preferredWidth: 100
                            pickerId: "storage_min_size"
                            host: dropdowns
                            options: screen.minimumSizeOptions
                            labelFor: (o) => screen.minimumSizeLabel(o)
                            selection: Number(minimumSizeSetting.value)
                            isOpaque: true
                            onPicked: (o) => minimumSizeSetting.value = o
                        }
                    }
                }
                SettingsToggleRow { objectName: "blockAuxiliaryRow"; title: qsTr("storage_block_auxiliary_actions"); detail: qsTr("storage_block_auxiliary_actions_desc"); symbol: "lock.shield.fill"; setting: blockAuxiliarySetting }
                SettingsToggleRow { objectName: "removableOnlyRow"; title: qsTr("storage_show_removable_only"); detail: qsTr("storage_show_removable_only_desc"); symbol: "externaldrive.connected.to.line.below"; setting: removableOnlySetting }
                SettingsToggleRow { objectName: "monitorExternalRow"; title: qsTr("system_monitor_external_storage"); detail: qsTr("storage_monitor_external_desc"); symbol: "externaldrive.badge.magnifyingglass"; setting: monitorSetting }
                SettingsToggleRow { objectName: "showAuxiliaryRow"; title: qsTr("storage_show_auxiliary_volumes"); detail: qsTr("storage_show_auxiliary_volumes_desc"); symbol: "puzzlepiece.extension.fill"; setting: auxiliarySetting }
                SettingsToggleRow { objectName: "showUnknownRow"; title: qsTr("storage_show_unknown_volumes"); detail: qsTr("storage_show_unknown_volumes_desc"); symbol: "questionmark.folder.fill"; setting: unknownSetting }
                SettingsToggleRow { objectName: "showDetailsRow"; title: qsTr("storage_show_diskutil_details"); detail: qsTr("storage_show_diskutil_details_desc"); symbol: "terminal.fill"; setting: detailsSetting }
            }
        }
    }

    component SettingsToggleRow: Rectangle {
        id: toggleRow
        property string title
        property string detail
        property string symbol
        property AppStorage setting
        width: parent ? parent.width : 359
        height: toggleLayout.implicitHeight + 20
        radius: 8
        color: view.premium ? view.surface : Theme.controlBackground
        RowLayout {
            id: toggleLayout
            anchors.fill: parent
            anchors.margins: 10
            spacing: 10
            SymbolIcon { Layout.alignment: Qt.AlignTop; Layout.preferredWidth: 24; symbol: toggleRow.symbol; size: 16; weight: Font.DemiBold; color: view.appGreen }
            Column {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 3
                Text { width: parent.width; text: toggleRow.title; wrapMode: Text.WordWrap; color: Theme.primary; font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.DemiBold }
                Text { width: parent.width; text: toggleRow.detail; color: Theme.secondary; wrapMode: Text.WordWrap; font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize }
            }
            Item { Layout.preferredWidth: 10 }
            GreenSwitch {
                objectName: "switch"
                Layout.alignment: Qt.AlignTop
                checked: toggleRow.setting !== null && toggleRow.setting.value === true
                onToggled: toggleRow.setting.value = checked
            }
        }
    }

    component GreenSwitch: Basic.Switch {
        id: sw
        padding: 0
        Accessible.role: Accessible.CheckBox
        Accessible.checked: checked
        indicator: Rectangle {
            implicitWidth: 38
            implicitHeight: 22
            radius: 11
            color: sw.checked ? view.appGreen : Look.alpha(Theme.secondary, 0.35)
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

    // ---- The volume picker ----------------------------------------------------------------------
    component VolumePicker: Flickable {
        id: picker
        objectName: "volumePicker"
        implicitHeight: chipRow.height + 4 + (screen.chipsScroll ? 10 : 0)
        contentWidth: Math.max(width, chipRow.width + 4)
        contentHeight: chipRow.height + 4
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Basic.ScrollBar.horizontal: Basic.ScrollBar { policy: screen.chipsScroll ? Basic.ScrollBar.AsNeeded : Basic.ScrollBar.AlwaysOff }
        // A newly selected chip that stands outside the row's view is scrolled into it.
        property string revealedKey: ""
        function revealSelected() {
            for (let i = 0; i < chipRepeater.count; ++i) {
                const chip = chipRepeater.itemAt(i)
                if (!chip || !chip.selected)
                    continue
                if (chip.key === revealedKey)
                    return
                revealedKey = chip.key
                const left = chipRow.x + chip.x
                const right = left + chip.width
                if (left < contentX)
                    contentX = Math.max(0, left - 2)
                else if (right > contentX + width)
                    contentX = Math.max(0, Math.min(contentWidth - width, right - width + 2))
                return
            }
        }
        Connections {
            target: screen.chips
            function onDataChanged() { Qt.callLater(picker.revealSelected) }
            function onModelReset() { picker.revealedKey = ""; Qt.callLater(picker.revealSelected) }
        }
        Component.onCompleted: Qt.callLater(revealSelected)
        Row {
            id: chipRow
            objectName: "chipRow"
            // One volume stands in the middle; more start at the leading edge.
            x: screen.chips.count < 2 ? Math.max(2, (picker.width - width) / 2) : 2
            y: 2
            spacing: 12
            Repeater {
                id: chipRepeater
                model: screen.chips
                delegate: VolumeChip {}
            }
        }
    }

    component VolumeChip: Item {
        id: chip
        required property string key
        required property string name
        required property string locationLabel
        required property string connection
        required property string fileSystem
        required property bool selected
        required property bool compact
        required property string accent
        required property string symbol
        required property real usedFraction
        required property bool barWarns
        required property string usedText
        required property string freeText
        required property string temperatureText
        required property string temperatureTone
        required property string temperatureTooltip
        required property bool hovered
        required property string help

        objectName: "chip_" + key
        readonly property real pad: compact ? 10 : 14
        readonly property real gap: compact ? 10 : 15
        readonly property real iconSide: compact ? 48 : 66
        readonly property color tint: view.toneColor(accent)
        enabled: !screen.isWorking
        width: compact ? 250 : 330
        height: Math.max(compact ? 92 : 132, chipColumn.implicitHeight + 2 * pad)

        Rectangle {
            anchors.fill: parent
            radius: 10
            color: !view.premium ? Theme.controlBackground
                : Look.alpha(view.surface, chip.selected ? (chip.compact ? 0.78 : 0.98) : (chip.compact ? 0.48 : 0.65))
            border.width: chip.selected ? 2.5 : 1
            border.color: chip.selected ? Look.alpha(chip.tint, 0.85)
                : chip.hovered && Look.transitions ? Qt.rgba(0.15, 0.75, 0.3, 0.5) : Look.alpha(Theme.secondary, 0.12)
            Behavior on border.color { enabled: Look.animate; ColorAnimation { duration: 120; easing.type: Easing.InOutQuad } }
            layer.enabled: view.premium && chip.selected
            layer.effect: PremiumGlow { glowColor: chip.tint; active: view.premium && chip.selected; glowRadius: 10; glowOpacity: 0.25 }
        }
        ColumnLayout {
            id: chipColumn
            x: chip.pad
            y: chip.pad
            width: chip.width - 2 * chip.pad
            spacing: chip.gap
            RowLayout {
                Layout.fillWidth: true
                spacing: chip.gap
                Rectangle {
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: chip.iconSide
                    Layout.preferredHeight: chip.iconSide
                    radius: 13
                    color: Look.alpha(chip.tint, chip.selected ? 0.18 : 0.1)
                    SymbolIcon { anchors.centerIn: parent; symbol: chip.symbol; size: chip.compact ? 25 : 36; weight: Font.DemiBold; color: chip.tint }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: 2
                    readonly property int detailSize: chip.compact ? 11 : 13
                    Text {
                        Layout.fillWidth: true
                        text: chip.name
                        color: Theme.primary
                        font.family: Theme.fontFamily; font.pixelSize: chip.compact ? 14 : 18; font.weight: Font.DemiBold
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: Math.round((chip.compact ? 14 : 18) * 0.85)
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    Text { Layout.fillWidth: true; text: chip.locationLabel; color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: parent.detailSize; elide: Text.ElideRight }
                    Text { Layout.fillWidth: true; visible: chip.connection !== ""; text: chip.connection; color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: parent.detailSize; elide: Text.ElideRight }
                    Text { Layout.fillWidth: true; text: chip.fileSystem; color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: parent.detailSize; elide: Text.ElideRight }
                }
                ColumnLayout {
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredHeight: chip.iconSide
                    spacing: 0
                    SymbolIcon {
                        objectName: "selectionMark"
                        Layout.alignment: Qt.AlignRight
                        symbol: chip.selected ? "checkmark.circle.fill" : "circle"
                        size: chip.compact ? 14 : 18
                        weight: Font.DemiBold
                        color: chip.selected ? chip.tint : Look.alpha(Theme.secondary, 0.45)
                    }
                    Item { Layout.fillHeight: true }
                    Row {
                        objectName: "chipTemperature"
                        Layout.alignment: Qt.AlignRight
                        visible: chip.temperatureText !== ""
                        spacing: 3
                        readonly property color tint: view.toneColor(chip.temperatureTone)
                        SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "thermometer.medium"; size: 13; weight: Font.DemiBold; color: parent.tint }
                        Text { text: chip.temperatureText; color: parent.tint; font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.DemiBold }
                        HoverHandler { id: temperatureHover }
                        Basic.ToolTip.visible: temperatureHover.hovered
                        Basic.ToolTip.text: chip.temperatureTooltip
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6
                Rectangle {
                    objectName: "chipBar"
                    Layout.fillWidth: true
                    implicitHeight: 5
                    radius: 2.5
                    color: Look.alpha(Theme.secondary, 0.2)
                    readonly property color fill: chip.barWarns ? view.appOrange : chip.tint
                    Rectangle { width: parent.width * chip.usedFraction; height: parent.height; radius: parent.radius; color: parent.fill }
                }
                RowLayout {
                    Layout.fillWidth: true
                    Text { text: chip.usedText; color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: chip.compact ? 11 : 12; font.weight: Font.Medium }
                    Item { Layout.fillWidth: true }
                    Text { text: chip.freeText; color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: chip.compact ? 11 : 12; font.weight: Font.Medium }
                }
            }
        }
        HoverHandler {
            id: chipHover
            cursorShape: Qt.PointingHandCursor
            onHoveredChanged: screen.hoverChip(chip.key, hovered)
        }
        TapHandler { onTapped: screen.selectVolume(chip.key) }
        Basic.ToolTip.visible: chipHover.hovered
        Basic.ToolTip.delay: 800
        Basic.ToolTip.text: help
    }

    // ---- Cards ----------------------------------------------------------------------------------
    component StorageCard: Item {
        id: storageCard
        default property alias content: column.data
        property real spacing: 16
        implicitHeight: column.implicitHeight + 48
        Rectangle {
            anchors.fill: parent
            radius: 12
            visible: !view.premium
            color: Theme.controlBackground
        }
        PremiumLevel3Background {
            anchors.fill: parent
            visible: view.premium
            cornerRadius: 12
            layer.enabled: view.premium
            layer.effect: Shadow { shadowColor: Qt.rgba(0, 0, 0, 0.06); shadowRadius: 8; offsetY: 4 }
        }
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: "transparent"
            border.width: 1
            border.color: cardHover.hovered && Look.transitions ? Qt.rgba(0.15, 0.75, 0.3, 0.5) : Look.alpha(Theme.secondary, 0.1)
            Behavior on border.color { enabled: Look.animate; ColorAnimation { duration: 120; easing.type: Easing.InOutQuad } }
        }
        HoverHandler { id: cardHover }
        ColumnLayout { id: column; x: 24; y: 24; width: storageCard.width - 48; spacing: storageCard.spacing }
    }

    component CardHeader: RowLayout {
        property string icon
        property string title
        spacing: 8
        SymbolIcon { symbol: parent.icon; size: 26; color: view.appGreen }
        Text { text: parent.title; font.family: Theme.fontFamily; font.pixelSize: Theme.title2Size; color: Theme.primary }
    }

    component HelpButton: SymbolIcon {
        id: help
        property string title
        property string description
        property bool isShowingPopover: false
        symbol: "questionmark.circle"
        size: 13
        weight: Font.Medium
        color: helpHover.hovered ? view.appGreen : Theme.secondary
        scale: helpHover.hovered && Look.transitions ? 1.18 : 1.0
        Behavior on scale { enabled: Look.animate; Spring { response: 0.22; dampingFraction: 0.8 } }
        HoverHandler { id: helpHover; cursorShape: Qt.PointingHandCursor }
        TapHandler { onTapped: help.isShowingPopover = !help.isShowingPopover }
        Basic.ToolTip.visible: helpHover.hovered && !help.isShowingPopover
        Basic.ToolTip.delay: 800
        Basic.ToolTip.text: description
        TransitionAwarePopup {
            objectName: "helpPopover"
            y: help.height + 6
            x: -width / 2
            width: 290
            padding: 14
            visible: help.isShowingPopover
            onClosed: help.isShowingPopover = false
            closePolicy: Basic.Popup.CloseOnEscape | Basic.Popup.CloseOnPressOutside
            background: Rectangle { radius: 10; color: view.surface }
            contentItem: ColumnLayout {
                spacing: 10
                RowLayout {
                    spacing: 8
                    SymbolIcon { symbol: "info.circle.fill"; size: 15; weight: Font.DemiBold; color: view.appGreen }
                    Text { Layout.fillWidth: true; text: help.title; color: view.appGreen; font.family: Theme.fontFamily; font.pixelSize: Theme.headlineSize; font.weight: Font.DemiBold; wrapMode: Text.WordWrap }
                }
                Text { Layout.fillWidth: true; text: help.description; color: Qt.rgba(1, 1, 1, 0.88); font.family: Theme.fontFamily; font.pixelSize: Theme.subheadlineSize; lineHeight: 1.15; wrapMode: Text.WordWrap }
            }
        }
    }

    component Warning: RowLayout {
        property alias text: label.text
        Layout.fillWidth: true
        spacing: 6
        SymbolIcon { Layout.alignment: Qt.AlignTop; symbol: "exclamationmark.triangle.fill"; color: view.appOrange; size: Theme.subheadlineSize }
        Text { id: label; Layout.fillWidth: true; color: view.appOrange; font.family: Theme.fontFamily; font.pixelSize: Theme.subheadlineSize; wrapMode: Text.Wrap }
    }

    component ToolButton: ModernButton {
        property string help
        font.pixelSize: 13
        Basic.ToolTip.visible: hovered && help !== ""
        Basic.ToolTip.delay: 800
        Basic.ToolTip.text: help
    }

    component VolumeCard: StorageCard {
        objectName: "volumeCard"
        spacing: 18
        // Health row.
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            CardHeader { icon: "heart.text.square"; title: qsTr("storage_health_capacity") }
            Item { Layout.fillWidth: true }
            // A layout, not a positioner: the text arrives after the card is laid out, and a
            // Row's later growth left its text running past the card's edge.
            RowLayout {
                objectName: "smartBadge"
                readonly property var badge: view.card.smart || ({})
                readonly property color tint: view.toneColor(badge.tone)
                spacing: 6
                SymbolIcon { symbol: parent.badge.symbol || ""; color: parent.tint; size: 13; weight: Font.DemiBold }
                Text { objectName: "smartBadgeText"; text: parent.badge.text || ""; color: parent.tint; font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.DemiBold }
                HoverHandler { id: smartHover }
                Basic.ToolTip.visible: smartHover.hovered && (badge.tooltip || "") !== ""
                Basic.ToolTip.text: badge.tooltip || ""
            }
        }
        // Title row.
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8
                Text { Layout.fillWidth: true; text: view.card.title || ""; font.family: Theme.fontFamily; font.pixelSize: Theme.title2Size; font.bold: true; color: Theme.primary; elide: Text.ElideRight }
                Flow {
                    objectName: "badgeRow"
                    Layout.fillWidth: true
                    spacing: 14
                    Repeater {
                        model: view.card.badges || []
                        delegate: Row {
                            required property var modelData
                            spacing: 5
                            readonly property color tint: modelData.accent ? view.appGreen : Theme.secondary
                            SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: modelData.symbol; color: parent.tint; size: 13.5; weight: Font.Medium }
                            Text { text: modelData.text; color: parent.tint; font.family: Theme.fontFamily; font.pixelSize: 14; font.weight: Font.Medium }
                        }
                    }
                }
            }
            RowLayout {
                Layout.alignment: Qt.AlignVCenter
                spacing: 8
                ToolButton {
                    id: benchButton
                    objectName: "benchmarkButton"
                    color: view.appBlue
                    enabled: view.card.benchmarkEnabled === true
                    help: qsTr("storage_benchmark_button_help")
                    text: view.card.isBenchmarking === true ? view.card.testingText : view.card.benchmarkTitle || ""
                    onClicked: screen.requestConfirmation("benchmark")
                    contentItem: Row {
                        spacing: 6
                        readonly property color ink: benchButton.enabled ? "white" : Look.alpha(Theme.secondary, 0.6)
                        PremiumLoadingSpinner {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: view.card.isBenchmarking === true
                            size: 12; lineWidth: 1.6; tint: parent.ink; isAnimating: visible
                        }
                        SymbolIcon { anchors.verticalCenter: parent.verticalCenter; visible: view.card.isBenchmarking !== true; symbol: "speedometer"; size: 13; color: parent.ink }
                        Text {
                            text: benchButton.text
                            opacity: view.card.isBenchmarking === true ? view.testingTextOpacity : 1
                            color: parent.ink; font: benchButton.font
                        }
                    }
                }
                ToolButton {
                    id: boardButton
                    objectName: "leaderboardButton"
                    color: view.appGreen
                    enabled: view.card.leaderboardEnabled === true
                    help: qsTr("storage_benchmark_leaderboard_button_help")
                    text: view.card.leaderboardTitle || ""
                    onClicked: screen.openLeaderboard()
                    contentItem: Row {
                        spacing: 5
                        readonly property color ink: boardButton.enabled ? "white" : Look.alpha(Theme.secondary, 0.6)
                        SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "trophy.fill"; size: 13; color: parent.ink }
                        Text { text: boardButton.text; color: parent.ink; font: boardButton.font }
                    }
                }
            }
        }
        // Capacity.
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8
            Item {
                id: bar
                objectName: "capacityBar"
                Layout.fillWidth: true
                implicitHeight: 12
                readonly property var segments: (view.card.segments || []).filter(s => s.fraction > 0)
                Row {
                    spacing: 2
                    layer.enabled: true
                    layer.effect: RoundedMask { cornerRadius: 6 }
                    Repeater {
                        model: bar.segments
                        delegate: Rectangle {
                            required property var modelData
                            width: Math.max(1, modelData.fraction * (bar.width - 2 * (bar.segments.length - 1)))
                            height: 12
                            color: modelData.kind === "data" ? Look.alpha(view.appBlue, 0.85)
                                : modelData.kind === "purgeable" ? Look.alpha(view.appOrange, 0.85) : Look.alpha(Theme.secondary, 0.2)
                            HoverHandler { id: segmentHover }
                            Basic.ToolTip.visible: segmentHover.hovered
                            Basic.ToolTip.text: modelData.tooltip
                        }
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Row {
                    spacing: 12
                    Legend { dot: Look.alpha(view.appBlue, 0.85); label: qsTr("storage_data") }
                    Legend { visible: view.card.showsPurgeable === true; dot: Look.alpha(view.appOrange, 0.85); label: qsTr("storage_purgeable"); tooltip: qsTr("storage_purgeable_hint") }
                    Legend { dot: Look.alpha(Theme.secondary, 0.5); label: qsTr("free") }
                }
                Item { Layout.fillWidth: true }
                Text { text: view.card.freeOfTotal || ""; color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: Theme.subheadlineSize }
            }
        }
        // Longevity.
        RowLayout {
            objectName: "longevityRow"
            visible: (view.card.longevity || "") !== ""
            spacing: 6
            SymbolIcon { symbol: "hourglass.badge.plus"; size: 13; weight: Font.DemiBold; color: view.appGreen }
            Text { text: view.card.longevity || ""; color: view.appGreen; font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.DemiBold }
            HelpButton { objectName: "longevityHelp"; title: qsTr("storage_health_longevity_info_title"); description: qsTr("storage_health_longevity_info_desc") }
        }
        // Telemetry.
        ExpandableSection {
            objectName: "telemetryPanel"
            Layout.fillWidth: true
            visible: view.card.showsTelemetry === true
            title: qsTr("storage_hardware_telemetry_title")
            expanded: view.isTelemetryExpanded
            onToggled: view.isTelemetryExpanded = !view.isTelemetryExpanded
            GridLayout {
                Layout.fillWidth: true
                columns: 4; columnSpacing: 8; rowSpacing: 8
                Repeater {
                    model: view.card.telemetry || []
                    delegate: Rectangle {
                        required property var modelData
                        Layout.fillWidth: true
                        Layout.preferredWidth: 10
                        implicitHeight: cellRow.implicitHeight + 12
                        radius: 6
                        color: Look.alpha(Theme.controlBackground, 0.5)
                        RowLayout {
                            id: cellRow
                            x: 8; y: 6; width: parent.width - 16
                            spacing: 8
                            SymbolIcon { Layout.preferredWidth: 18; symbol: modelData.symbol; size: 14; color: view.toneColor(modelData.tone) }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 1
                                Text { Layout.fillWidth: true; text: modelData.title; font.family: Theme.fontFamily; font.pixelSize: 10; font.weight: Font.Medium; color: Theme.secondary; elide: Text.ElideRight }
                                Text { Layout.fillWidth: true; text: modelData.value; font.family: Theme.fontFamily; font.pixelSize: 12; font.bold: true; color: Theme.primary; elide: Text.ElideRight }
                            }
                        }
                        HoverHandler { id: cellHover }
                        Basic.ToolTip.visible: cellHover.hovered
                        Basic.ToolTip.text: modelData.tooltip
                    }
                }
            }
        }
        SpeedSection { Layout.fillWidth: true; visible: screen.displayedResult.volumeID !== undefined }
        Warning { objectName: "nearlyFullWarning"; visible: view.card.nearlyFull === true; text: qsTr("storage_nearly_full_warning") }
        Warning { objectName: "smartWarning"; visible: text !== ""; text: view.card.smartWarning || "" }
        Text {
            Layout.fillWidth: true
            visible: view.card.auxiliaryHint === true
            text: qsTr("storage_auxiliary_volume_hint")
            color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize; wrapMode: Text.Wrap
        }
    }

    component Legend: Row {
        property color dot
        property string label
        property string tooltip
        spacing: 4
        Rectangle { width: 8; height: 8; radius: 4; color: parent.dot; anchors.verticalCenter: parent.verticalCenter }
        Text { text: parent.label; color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: 11 }
        HoverHandler { id: legendHover }
        Basic.ToolTip.visible: legendHover.hovered && tooltip !== ""
        Basic.ToolTip.text: tooltip
    }

    // The collapsible container of the telemetry panel and the speed section.
    component ExpandableSection: Rectangle {
        id: section
        default property alias body: bodyColumn.data
        property string title
        property string trailing
        property bool expanded: false
        signal toggled()
        implicitHeight: sectionColumn.implicitHeight + 24
        radius: 10
        color: Look.alpha(Theme.secondary, 0.06)
        clip: true
        Behavior on implicitHeight { enabled: Look.animate; NumberAnimation { duration: 220; easing.type: Easing.InOutQuad } }
        ColumnLayout {
            id: sectionColumn
            x: 12; y: 12; width: section.width - 24
            spacing: 10
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                SymbolIcon { Layout.preferredWidth: 14; symbol: section.expanded ? "chevron.down" : "chevron.right"; color: view.appGreen; size: 11; weight: Font.Bold }
                Text { text: section.title; font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.DemiBold; color: Theme.primary }
                Item { Layout.fillWidth: true }
                Text { visible: section.trailing !== ""; text: section.trailing; color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize }
                TapHandler { objectName: "sectionToggle"; onTapped: section.toggled() }
            }
            ColumnLayout {
                id: bodyColumn
                Layout.fillWidth: true
                visible: section.expanded
                spacing: 10
                opacity: section.expanded ? 1 : 0
                Behavior on opacity { enabled: Look.animate; NumberAnimation { duration: 220 } }
            }
        }
    }

    component SpeedSection: ExpandableSection {
        objectName: "speedSection"
        readonly property var r: screen.displayedResult
        title: qsTr("storage_benchmark_card_title")
        trailing: r.performedAt || ""
        expanded: view.isSpeedPerformanceExpanded
        onToggled: view.isSpeedPerformanceExpanded = !view.isSpeedPerformanceExpanded
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            SpeedTile { Layout.fillWidth: true; Layout.preferredWidth: 10; symbol: "arrow.down.circle.fill"; tint: view.appOrange; label: qsTr("storage_benchmark_write_speed"); value: r.writeText || "" }
            SpeedTile { Layout.fillWidth: true; Layout.preferredWidth: 10; symbol: "arrow.up.circle.fill"; tint: view.appGreen; label: qsTr("storage_benchmark_read_speed"); value: r.readText || "" }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            RandomTile { Layout.fillWidth: true; Layout.preferredWidth: 10; tint: view.appOrange; label: qsTr("storage_benchmark_random_write_speed"); tile: r.randomWrite || ({}) }
            RandomTile { Layout.fillWidth: true; Layout.preferredWidth: 10; tint: view.appGreen; label: qsTr("storage_benchmark_random_read_speed"); tile: r.randomRead || ({}) }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: verdict.implicitHeight + 16
            radius: 6
            color: Look.alpha(view.appGreen, 0.08)
            RowLayout {
                id: verdict
                x: 8; y: 8; width: parent.width - 16
                spacing: 8
                SymbolIcon { symbol: r.suitabilitySymbol || "bolt.fill"; color: view.appGreen; size: 14 }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 1
                    RowLayout {
                        spacing: 6
                        Text { text: qsTr("storage_smart_diag_title"); font.family: Theme.fontFamily; font.pixelSize: 11; font.bold: true; color: Theme.secondary }
                        Text { Layout.fillWidth: true; text: r.suitabilityTitle || ""; font.family: Theme.fontFamily; font.pixelSize: 11; font.bold: true; color: view.appGreen; elide: Text.ElideRight }
                    }
                    Text { Layout.fillWidth: true; text: r.suitabilityDescription || ""; font.family: Theme.fontFamily; font.pixelSize: 11; color: Theme.secondary; wrapMode: Text.Wrap }
                }
            }
        }
        BottleneckWarning { Layout.fillWidth: true; visible: r.bottleneck === true }
    }

    component BottleneckWarning: Rectangle {
        objectName: "bottleneckWarning"
        implicitHeight: bottleneckRow.implicitHeight + 12
        radius: 6
        color: Qt.rgba(0.96, 0.58, 0.12, 0.12)
        RowLayout {
            id: bottleneckRow
            x: 6; y: 6; width: parent.width - 12
            spacing: 6
            SymbolIcon { symbol: "exclamationmark.triangle.fill"; size: 12; color: Qt.rgba(0.98, 0.62, 0.14, 1) }
            Text { Layout.fillWidth: true; text: qsTr("storage_smart_diag_bottleneck_warning"); font.family: Theme.fontFamily; font.pixelSize: 11; font.weight: Font.Medium; color: Qt.rgba(0.98, 0.74, 0.36, 1); wrapMode: Text.Wrap }
        }
    }

    component SpeedTile: Rectangle {
        property string symbol
        property color tint
        property string label
        property string value
        implicitHeight: tileRow.implicitHeight + 20
        radius: 8
        color: view.surfaceDark
        RowLayout {
            id: tileRow
            x: 10; y: 10; width: parent.width - 20
            spacing: 10
            SymbolIcon { symbol: parent.parent.symbol; color: parent.parent.tint; size: 22 }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text { Layout.fillWidth: true; elide: Text.ElideRight; text: label; font.family: Theme.fontFamily; font.pixelSize: 11; color: Theme.secondary }
                Text { Layout.fillWidth: true; elide: Text.ElideRight; text: value; font.family: Theme.fontFamily; font.pixelSize: 15; font.bold: true; color: Theme.primary }
            }
        }
    }

    component RandomTile: Rectangle {
        property color tint
        property string label
        property var tile
        implicitHeight: randomRow.implicitHeight + 16
        radius: 6
        color: view.surfaceDark
        RowLayout {
            id: randomRow
            x: 8; y: 8; width: parent.width - 16
            spacing: 8
            SymbolIcon { symbol: "square.grid.3x3.fill"; color: parent.parent.tint; size: 15 }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 1
                Text { Layout.fillWidth: true; elide: Text.ElideRight; text: label; font.family: Theme.fontFamily; font.pixelSize: 10; font.weight: Font.Medium; color: Theme.secondary }
                Text { Layout.fillWidth: true; elide: Text.ElideRight; text: tile.text || "—"; font.family: Theme.fontFamily; font.pixelSize: 12; font.bold: true; color: tile.absent === false ? Theme.primary : Theme.secondary }
            }
        }
    }

    component FirstAidCard: StorageCard {
        objectName: "firstAidCard"
        readonly property var aid: screen.firstAid
        CardHeader { icon: "cross.case"; title: qsTr("storage_first_aid") }
        Text { Layout.fillWidth: true; text: qsTr("storage_first_aid_description"); color: Theme.secondary; wrapMode: Text.Wrap; font.family: Theme.fontFamily; font.pixelSize: Theme.bodySize }
        Warning { objectName: "systemVolumeWarning"; visible: aid.systemVolumeWarning === true; text: qsTr("storage_system_volume_warning") }
        Warning { objectName: "auxiliaryLockWarning"; visible: aid.auxiliaryLock === true; text: qsTr("storage_auxiliary_volume_actions_disabled") }
        RowLayout {
            Layout.fillWidth: true
            ToolButton { objectName: "verifyButton"; text: qsTr("storage_verify_volume"); help: qsTr("storage_verify_help"); color: view.appGreen; enabled: aid.verifyEnabled === true; onClicked: screen.verifyDisplayed() }
            ToolButton { objectName: "repairButton"; text: qsTr("storage_repair_volume"); help: qsTr("storage_repair_help"); color: view.appOrange; enabled: aid.repairEnabled === true; onClicked: screen.requestConfirmation("repair") }
            Item { Layout.fillWidth: true }
            ToolButton { objectName: "mountButton"; text: aid.mountTitle || ""; help: aid.mountHelp || ""; color: view.appGreen; enabled: aid.mountEnabled === true; onClicked: screen.toggleMountDisplayed() }
        }
        Text {
            objectName: "statusMessage"
            Layout.fillWidth: true
            visible: text !== ""
            text: view.manager ? view.manager.statusMessage : ""
            color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize; wrapMode: Text.Wrap
        }
    }

    component ExternalTrashCard: StorageCard {
        objectName: "externalTrashCard"
        readonly property var tools: screen.externalTools
        CardHeader { icon: "trash.circle"; title: qsTr("storage_external_trash") }
        RowLayout {
            Layout.fillWidth: true
            visible: tools.trashShowsCount === true
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Text { Layout.fillWidth: true; text: tools.trashCountText || ""; font.family: Theme.fontFamily; font.pixelSize: Theme.title3Size; color: Theme.primary; wrapMode: Text.Wrap }
                Text { text: tools.trashSizeText || ""; font.family: Theme.fontFamily; font.pixelSize: Theme.subheadlineSize; color: Theme.secondary }
            }
            ToolButton { objectName: "emptyTrashButton"; text: qsTr("storage_empty_trash"); help: qsTr("storage_empty_trash_help"); color: view.appOrange; enabled: tools.emptyTrashEnabled === true; onClicked: screen.requestConfirmation("trash") }
        }
        Text { Layout.fillWidth: true; visible: tools.trashShowsCount === true; text: qsTr("storage_external_trash_description"); font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize; color: Theme.secondary; wrapMode: Text.Wrap }
        RowLayout {
            objectName: "trashAllClean"
            visible: tools.trashShowsCount !== true
            Layout.topMargin: 4
            Layout.bottomMargin: 4
            spacing: 8
            SymbolIcon { symbol: "checkmark.circle.fill"; size: 16; weight: Font.DemiBold; color: view.appGreen }
            Text { text: qsTr("clean_badge_all_clean"); font.family: Theme.fontFamily; font.pixelSize: 14; font.weight: Font.DemiBold; color: view.appGreen }
        }
        Item { Layout.fillHeight: true }
    }

    component ExternalCleanupCard: StorageCard {
        objectName: "externalCleanupCard"
        readonly property var tools: screen.externalTools
        CardHeader { icon: "wand.and.stars"; title: qsTr("storage_external_cleanup") }
        RowLayout {
            Layout.fillWidth: true
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Text { Layout.fillWidth: true; text: tools.hiddenCountText || ""; font.family: Theme.fontFamily; font.pixelSize: Theme.title3Size; color: Theme.primary; wrapMode: Text.Wrap }
                Text { text: tools.hiddenSizeText || ""; font.family: Theme.fontFamily; font.pixelSize: Theme.subheadlineSize; color: Theme.secondary }
            }
            ColumnLayout {
                spacing: 10
                ToolButton { objectName: "cleanButton"; Layout.alignment: Qt.AlignHCenter; text: qsTr("storage_clean"); help: qsTr("storage_clean_hidden_help"); color: view.appGreen; enabled: tools.cleanEnabled === true; onClicked: screen.requestConfirmation("clean") }
                ToolButton { objectName: "prepareButton"; Layout.alignment: Qt.AlignHCenter; text: qsTr("storage_prepare_windows"); help: qsTr("storage_prepare_windows_help"); color: view.appGreen; enabled: tools.prepareEnabled === true; onClicked: screen.requestConfirmation("prepare") }
            }
        }
        Text { Layout.fillWidth: true; text: qsTr("storage_hidden_files_description"); font.family: Theme.fontFamily; font.pixelSize: Theme.subheadlineSize; color: Theme.secondary; wrapMode: Text.Wrap }
    }

    component ResultCard: StorageCard {
        objectName: "resultCard"
        spacing: 12
        RowLayout {
            Layout.fillWidth: true
            CardHeader { icon: "terminal"; title: qsTr("storage_result") }
            Item { Layout.fillWidth: true }
            Rectangle {
                objectName: "copyLogsButton"
                implicitWidth: 34
                implicitHeight: 30
                radius: 8
                color: view.premium ? Look.alpha(view.surfaceLight, 0.98) : Look.alpha(Theme.secondary, 0.12)
                SymbolIcon { anchors.centerIn: parent; symbol: "doc.on.doc"; size: 14; weight: Font.DemiBold; color: view.appGreen }
                HoverHandler { id: copyHover; cursorShape: Qt.PointingHandCursor }
                TapHandler { onTapped: screen.copyResultLogs() }
                Basic.ToolTip.visible: copyHover.hovered
                Basic.ToolTip.delay: 800
                Basic.ToolTip.text: qsTr("storage_copy_logs_help")
            }
        }
        Flickable {
            Layout.fillWidth: true
            implicitHeight: Math.min(160, resultLog.implicitHeight)
            contentHeight: resultLog.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Basic.ScrollBar.vertical: Basic.ScrollBar { policy: Basic.ScrollBar.AsNeeded }
            Text {
                id: resultLog
                objectName: "resultText"
                width: parent.width
                text: screen.resultText
                color: Theme.primary
                font.family: "monospace"
                font.pixelSize: Theme.captionSize
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
        }
    }

    component EmptyState: ColumnLayout {
        objectName: "storageEmpty"
        spacing: 16
        // The spacers fill the width as well: a column whose children all keep their own width
        // grows no wider than they are, and the state would stand at the left edge.
        Item { Layout.fillHeight: true; Layout.fillWidth: true }
        SymbolIcon { Layout.alignment: Qt.AlignHCenter; symbol: "externaldrive.badge.questionmark"; size: 56; color: Theme.secondary }
        Text { Layout.alignment: Qt.AlignHCenter; text: qsTr("storage_no_volumes_found"); font.family: Theme.fontFamily; font.pixelSize: Theme.title3Size; font.bold: true; color: Theme.primary }
        ModernButton { objectName: "storageEmptyRefresh"; Layout.alignment: Qt.AlignHCenter; text: qsTr("storage_refresh"); color: view.appGreen; onClicked: screen.refresh() }
        Item { Layout.fillHeight: true; Layout.fillWidth: true }
    }

    // ---- Overlays -------------------------------------------------------------------------------
    // A full-window layer that fades and scales in while `shown`.
    component Overlay: Item {
        id: overlay
        property bool shown: false
        property real backdrop: 0.4
        property real enterScale: 0.96
        signal backdropTapped()
        default property alias panel: holder.data
        visible: opacity > 0
        opacity: shown ? 1 : 0
        Behavior on opacity { enabled: Look.animate; NumberAnimation { duration: 200 } }
        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, overlay.backdrop)
            MouseArea { anchors.fill: parent; onClicked: overlay.backdropTapped() }
        }
        Item {
            id: holder
            anchors.centerIn: parent
            width: childrenRect.width
            height: childrenRect.height
            scale: overlay.shown ? 1 : overlay.enterScale
            Behavior on scale { enabled: Look.animate; NumberAnimation { duration: 200 } }
        }
    }

    component AnalysisOverlay: Overlay {
        objectName: "storageAnalysis"
        shown: screen.showAnalysisPopup
        backdrop: 0.42
        enterScale: 0.97
        Rectangle {
            width: 360
            height: analysisColumn.implicitHeight + 56
            radius: 18
            color: view.premium ? view.surfaceDark : Theme.windowBackground
            border.width: 1
            border.color: Look.alpha(view.appGreen, 0.35)
            layer.enabled: true
            layer.effect: Shadow { shadowColor: Qt.rgba(0, 0, 0, 0.3); shadowRadius: 24; offsetY: 12 }
            MouseArea { anchors.fill: parent }
            ColumnLayout {
                id: analysisColumn
                x: 32; y: 28; width: parent.width - 64
                spacing: 16
                PremiumLoadingSpinner { Layout.alignment: Qt.AlignHCenter; size: 34; lineWidth: 3.2; tint: view.appGreen; isAnimating: screen.showAnalysisPopup }
                Text { Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; text: qsTr("storage_analyzing_storage"); font.family: Theme.fontFamily; font.pixelSize: Theme.title3Size; font.bold: true; color: Theme.primary; wrapMode: Text.Wrap }
                Text { Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; text: qsTr("storage_analyzing_storage_subtitle"); font.family: Theme.fontFamily; font.pixelSize: Theme.subheadlineSize; color: Theme.secondary; wrapMode: Text.Wrap }
            }
        }
    }

    component BenchmarkOverlay: Overlay {
        id: bench
        objectName: "storageBenchmarkPanel"
        readonly property var p: screen.benchmarkPanel
        readonly property color accent: view.toneColor(p.accent || "blue")
        shown: p.shown === true
        backdrop: 0.55
        Rectangle {
            width: 420
            height: benchColumn.implicitHeight + 48
            radius: 18
            color: view.surfaceDark
            border.width: 1.2
            border.color: Look.alpha(bench.accent, 0.4)
            layer.enabled: true
            layer.effect: Shadow { shadowColor: Qt.rgba(0, 0, 0, 0.45); shadowRadius: 28; offsetY: 14 }
            MouseArea { anchors.fill: parent }
            ColumnLayout {
                id: benchColumn
                x: 24; y: 24; width: parent.width - 48
                spacing: 20
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    Rectangle {
                        Layout.preferredWidth: 44; Layout.preferredHeight: 44; radius: 22
                        color: Look.alpha(bench.accent, 0.16)
                        SymbolIcon { anchors.centerIn: parent; symbol: bench.p.arrow || "arrow.down.circle.fill"; size: 24; weight: Font.Bold; color: bench.accent }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text { objectName: "benchmarkTitle"; Layout.fillWidth: true; text: bench.p.title || ""; font.family: Theme.roundedFontFamily; font.pixelSize: 16; font.bold: true; color: "white"; elide: Text.ElideRight }
                        Text { objectName: "benchmarkSubtitle"; Layout.fillWidth: true; text: bench.p.subtitle || ""; font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.Medium; color: Theme.secondary; elide: Text.ElideRight }
                    }
                    PremiumLoadingSpinner { size: 24; lineWidth: 2.8; tint: bench.accent; isAnimating: bench.shown }
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: speedColumn.implicitHeight + 36
                    radius: 12
                    color: Look.alpha(view.surfaceLight, 0.6)
                    border.width: 1
                    border.color: Look.alpha(bench.accent, 0.35)
                    ColumnLayout {
                        id: speedColumn
                        x: 18; y: 18; width: parent.width - 36
                        spacing: 8
                        Row {
                            Layout.alignment: Qt.AlignHCenter
                            spacing: 6
                            Text { id: speedFigure; objectName: "benchmarkSpeed"; text: bench.p.speed || "0.0"; font.family: "monospace"; font.pixelSize: 42; font.bold: true; color: "white" }
                            Text { anchors.baseline: speedFigure.baseline; text: qsTr("storage_benchmark_mb_per_sec"); font.family: Theme.roundedFontFamily; font.pixelSize: 14; font.weight: Font.DemiBold; color: Theme.secondary }
                        }
                        Rectangle {
                            Layout.fillWidth: true
                            Layout.topMargin: 4
                            implicitHeight: 6
                            radius: 3
                            color: Qt.rgba(1, 1, 1, 0.12)
                            Rectangle {
                                height: parent.height
                                radius: 3
                                width: Math.max(0, Math.min(parent.width, parent.width * (bench.p.progress || 0)))
                                color: bench.accent
                                Behavior on width { enabled: Look.animate; NumberAnimation { duration: 100 } }
                            }
                        }
                    }
                }
                Row {
                    Layout.alignment: Qt.AlignHCenter
                    spacing: 8
                    StepPill { label: qsTr("storage_benchmark_step_write"); pill: bench.p.writePill || ({}); activeTint: view.appOrange }
                    SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "arrow.right"; size: 10; weight: Font.Bold; color: Look.alpha(Theme.secondary, 0.5) }
                    StepPill { label: qsTr("storage_benchmark_step_read"); pill: bench.p.readPill || ({}); activeTint: view.appBlue }
                }
            }
        }
    }

    component StepPill: Rectangle {
        property string label
        property var pill
        property color activeTint
        readonly property bool active: pill.active === true
        implicitWidth: pillRow.implicitWidth + 20
        implicitHeight: pillRow.implicitHeight + 10
        radius: 6
        color: active ? Look.alpha(activeTint, 0.18) : Qt.rgba(1, 1, 1, 0.04)
        Row {
            id: pillRow
            anchors.centerIn: parent
            spacing: 6
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                symbol: pill.symbol || "circle.fill"
                size: 10
                color: pill.faint === true ? Look.alpha(Theme.secondary, 0.4) : view.toneColor(pill.tone || "secondary")
            }
            Text { text: label; font.family: Theme.fontFamily; font.pixelSize: 12; font.weight: Font.DemiBold; color: active ? "white" : Theme.secondary }
        }
    }

    component ConfirmationPanel: Overlay {
        id: confirmPanel
        objectName: "storageConfirmationPanel"
        readonly property var c: screen.confirmation
        readonly property bool benchmark: c.kind === "benchmark"
        readonly property color accent: benchmark ? view.appBlue : view.appGreen
        shown: screen.openConfirmation !== "" && c.panel === true
        backdrop: 0.4
        onBackdropTapped: Look.withTransitionPreference(() => screen.cancelConfirmation())
        Rectangle {
            width: 420
            height: panelColumn.implicitHeight + 52
            radius: 18
            color: confirmPanel.benchmark ? view.surfaceDark : Qt.rgba(0.16, 0.16, 0.17, 0.96)
            border.width: 1
            border.color: Look.alpha(confirmPanel.accent, confirmPanel.benchmark ? 0.35 : 0.24)
            layer.enabled: true
            layer.effect: Shadow { shadowColor: Qt.rgba(0, 0, 0, 0.32); shadowRadius: 24; offsetY: 12 }
            MouseArea { anchors.fill: parent }
            ColumnLayout {
                id: panelColumn
                x: 26; y: 26; width: parent.width - 52
                spacing: 18
                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: 86; Layout.preferredHeight: 86
                    radius: 20
                    gradient: Gradient {
                        orientation: Gradient.Vertical
                        GradientStop { position: 0.0; color: confirmPanel.benchmark ? Qt.rgba(0.0, 0.48, 1.0, 0.85) : Qt.rgba(0.2, 0.78, 0.35, 0.9) }
                        GradientStop { position: 1.0; color: confirmPanel.accent }
                    }
                    layer.enabled: true
                    layer.effect: PremiumGlow { glowColor: confirmPanel.accent; active: true; glowRadius: 16; glowOpacity: 0.38 }
                    SymbolIcon { anchors.centerIn: parent; symbol: confirmPanel.c.symbol || ""; size: 38; weight: Font.DemiBold; color: "white" }
                }
                Text { Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; text: confirmPanel.c.title || ""; font.family: Theme.fontFamily; font.pixelSize: Theme.title2Size; font.bold: true; color: Theme.primary; wrapMode: Text.Wrap }
                Text { Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; text: confirmPanel.c.message || ""; font.family: Theme.fontFamily; font.pixelSize: Theme.bodySize; color: Theme.secondary; wrapMode: Text.Wrap }
                ColumnLayout {
                    Layout.alignment: Qt.AlignHCenter
                    spacing: 10
                    ModernButton { objectName: "panelConfirmButton"; Layout.alignment: Qt.AlignHCenter; font.weight: Font.DemiBold; text: confirmPanel.c.confirm || ""; color: confirmPanel.accent; onClicked: screen.confirm() }
                    ModernButton { objectName: "panelCancelButton"; Layout.alignment: Qt.AlignHCenter; font.weight: Font.DemiBold; text: qsTr("cancel"); color: Look.alpha(Theme.secondary, 0.55); onClicked: Look.withTransitionPreference(() => screen.cancelConfirmation()) }
                }
            }
        }
    }
}
