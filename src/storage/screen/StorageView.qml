import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Dialogs
import QtQuick.Layouts
import Sorvana.Core
import Sorvana.Ui
import Sorvana.Storage
import Sorvana.StorageLeaderboard

// The storage tool: its intro, then the volume picker, the volume card with health, capacity,
// telemetry and the saved benchmark, First Aid, the external-drive clean-ups, the confirmations,
// the analysing and benchmark panels, the result sheet and the leaderboard. Every decision comes
// from `screen` (StorageScreenModel); `manager` is the scene's StorageManager.
Item {
    id: view

    property QtObject manager: null
    // The main window's state (its scan queue), given by the detail pane when the screen is made.
    property QtObject windowState: null
    property string preferredMountPoint: ""

    readonly property color appGreen: Qt.rgba(0.12, 0.65, 0.25, 1)
    readonly property color appOrange: Qt.rgba(0.85, 0.4, 0.0, 1)
    readonly property color appBlue: Qt.rgba(0.12, 0.56, 1.0, 1)
    readonly property color cardColor: premium ? Qt.rgba(26 / 255, 42 / 255, 33 / 255, 0.98) : Theme.controlBackground

    AppStorage { id: appVisualSetting; key: "appVisual"; defaultValue: "premium" }
    AppStorage { id: transitionsSetting; key: "enableTransitions"; defaultValue: true }
    AppStorage { id: detailsSetting; key: "storageShowDiskutilDetails"; defaultValue: false }
    AppStorage { id: monitorSetting; key: "monitorExternalStorage"; defaultValue: true }
    readonly property bool premium: appVisualSetting.value === "premium"
    readonly property bool transitions: transitionsSetting.value === true

    property bool isTelemetryExpanded: false
    property bool isSpeedPerformanceExpanded: true

    StorageScreenModel {
        id: screen
        manager: view.manager
        preferredMountPoint: view.preferredMountPoint
    }
    readonly property alias screen: screen
    readonly property var volume: screen.displayedVolume
    readonly property bool busy: manager !== null && (manager.isWorking || manager.isBenchmarking)

    function toneColor(tone) {
        return tone === "green" ? appGreen : tone === "red" ? Theme.red : tone === "secondary" ? Theme.secondary : appOrange
    }
    function bytes(n) { return Strings.byteCount(n) }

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
            onStarted: screen.continueFromIntro()
        }
    }

    Component {
        id: toolFace
        Item {
            objectName: "storageTool"
            Component.onCompleted: screen.handleContentAppear()
            ZirezuvDetailBackground { anchors.fill: parent; visible: view.premium; appGreen: view.appGreen }
            Rectangle { anchors.fill: parent; visible: !view.premium; color: Theme.windowBackground }

            ColumnLayout {
                anchors.fill: parent
                anchors.topMargin: 22
                spacing: 0
                // Header.
                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 30
                    Layout.rightMargin: 30
                    Layout.bottomMargin: 16
                    spacing: 12
                    SymbolIcon {
                        symbol: "externaldrive.badge.checkmark"; size: 26; color: view.appGreen
                        MouseArea { anchors.fill: parent; onClicked: screen.forceIntro = true }
                    }
                    ColumnLayout {
                        spacing: 2
                        Text { text: qsTr("storage_title"); font.pixelSize: Theme.titleSize; font.bold: true; color: Theme.primary }
                        Text { text: qsTr("storage_subtitle"); font.pixelSize: Theme.subheadlineSize; color: Theme.secondary }
                    }
                    Item { Layout.fillWidth: true }
                    ModernButton {
                        text: qsTr("storage_refresh"); color: view.appGreen
                        enabled: view.manager !== null && !view.manager.isLoading
                        onClicked: screen.refresh()
                    }
                }

                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    EstimatedCircularProgressView {
                        anchors.fill: parent
                        visible: view.manager !== null && view.manager.isLoading
                        message: qsTr("storage_loading_volumes")
                        color: view.appGreen
                        estimatedDuration: 8
                    }
                    Flickable {
                        id: scroller
                        anchors.fill: parent
                        visible: !(view.manager !== null && view.manager.isLoading)
                        contentWidth: width
                        contentHeight: sections.implicitHeight + 40
                        clip: true
                        Basic.ScrollBar.vertical: Basic.ScrollBar {}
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
                                visible: screen.hasDisplayedVolume && view.volume.isMountedExternal === true
                                columns: 2; columnSpacing: 10; rowSpacing: 10
                                ExternalTrashCard { Layout.fillWidth: true }
                                ExternalCleanupCard { Layout.fillWidth: true }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                Layout.minimumHeight: 300
                                visible: !screen.hasDisplayedVolume
                                spacing: 16
                                Item { Layout.fillHeight: true }
                                SymbolIcon { Layout.alignment: Qt.AlignHCenter; symbol: "externaldrive.badge.questionmark"; size: 56; color: Theme.secondary }
                                Text { Layout.alignment: Qt.AlignHCenter; text: qsTr("storage_no_volumes_found"); font.pixelSize: Theme.title3Size; font.bold: true; color: Theme.primary }
                                ModernButton { Layout.alignment: Qt.AlignHCenter; text: qsTr("storage_refresh"); color: view.appGreen; onClicked: screen.refresh() }
                                Item { Layout.fillHeight: true }
                            }
                            PremiumIntroSkipToggle {
                                Layout.fillWidth: true
                                Layout.topMargin: 16
                                title: qsTr("external_storage_dont_ask_again")
                                isOn: monitorSetting.value === true
                                onToggledTo: (on) => monitorSetting.value = on
                            }
                        }
                    }
                }
            }

            AnalysisOverlay { anchors.fill: parent; visible: screen.showAnalysisPopup }
            BenchmarkOverlay { anchors.fill: parent; visible: view.manager !== null && view.manager.isBenchmarking }
            ConfirmationPanel { anchors.fill: parent; visible: view.premium && screen.openConfirmation !== "" }
        }
    }

    // ---- Plain-look confirmations ------------------------------------------------------------
    MessageDialog {
        id: plainConfirmation
        title: confirmationTexts.title
        text: confirmationTexts.message
        buttons: MessageDialog.Ok | MessageDialog.Cancel
        onAccepted: screen.confirm()
        onRejected: screen.cancelConfirmation()
    }
    Connections {
        target: screen
        function onStateChanged() {
            if (!view.premium && screen.openConfirmation !== "" && !plainConfirmation.visible)
                plainConfirmation.open()
        }
    }
    QtObject {
        id: confirmationTexts
        readonly property string kind: screen.openConfirmation
        readonly property var target: kind === "" ? ({}) : screen.confirmationVolume()
        readonly property bool external: target.isMountedExternal === true
        readonly property string title: kind === "repair" ? qsTr("storage_repair_dialog_title")
            : kind === "clean" ? qsTr("storage_clean_hidden_dialog_title")
            : kind === "trash" ? qsTr("storage_empty_external_trash_dialog_title")
            : kind === "prepare" ? qsTr("storage_prepare_windows_dialog_title")
            : kind === "benchmark" ? (external ? qsTr("storage_benchmark_confirm_title_external") : qsTr("storage_benchmark_confirm_title")) : ""
        readonly property string message: kind === "repair" ? (target.isInternal === true ? qsTr("storage_repair_system_warning") : qsTr("storage_repair_external_warning"))
            : kind === "clean" ? qsTr("storage_clean_hidden_dialog_message")
            : kind === "trash" ? qsTr("storage_empty_external_trash_dialog_message")
            : kind === "prepare" ? qsTr("storage_prepare_windows_dialog_message")
            : kind === "benchmark" ? (external ? qsTr("storage_benchmark_confirm_message_external") : qsTr("storage_benchmark_confirm_message")) : ""
    }

    // ---- Result sheet -------------------------------------------------------------------------
    Basic.Popup {
        id: resultSheet
        objectName: "storageResultSheet"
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
        parent: view
        anchors.centerIn: parent
        width: Math.min(720, view.width - 40)
        height: Math.min(560, view.height - 40)
        modal: true
        visible: view.manager !== null && view.manager.showBenchmarkModal
        // The content is made once with the screen; each showing loads the lists afresh, and a
        // close makes any answer still on its way stale.
        onAboutToShow: contentItem.model.open()
        onClosed: contentItem.model.close()
        background: Rectangle { radius: 14; color: view.premium ? Qt.rgba(20 / 255, 30 / 255, 25 / 255, 1) : Theme.windowBackground; border.color: Qt.rgba(1, 1, 1, 0.08) }
        contentItem: LeaderboardContent { manager: view.manager; premium: view.premium; onCloseRequested: leaderboard.close() }
    }

    // ---- Pieces ---------------------------------------------------------------------------------
    component Card: Rectangle {
        default property alias content: column.data
        implicitHeight: column.implicitHeight + 48
        radius: 14
        color: view.cardColor
        border.color: Qt.rgba(1, 1, 1, view.premium ? 0.08 : 0.04)
        ColumnLayout { id: column; x: 24; y: 24; width: parent.width - 48; spacing: 16 }
    }

    component CardHeader: RowLayout {
        property string icon
        property string title
        spacing: 8
        SymbolIcon { symbol: parent.icon; size: 15; color: view.appGreen }
        Text { text: parent.title; font.pixelSize: Theme.headlineSize; font.bold: true; color: Theme.primary }
    }

    component VolumePicker: Flickable {
        implicitHeight: 44
        contentWidth: chips.implicitWidth
        clip: true
        Row {
            id: chips
            spacing: 10
            Repeater {
                model: screen.filteredVolumes
                delegate: Rectangle {
                    required property var modelData
                    readonly property bool selected: modelData.id === view.volume.id
                    width: chipRow.implicitWidth + 28
                    height: 38
                    radius: 19
                    color: selected ? Qt.rgba(0.12, 0.65, 0.25, 0.22) : Qt.rgba(0.5, 0.5, 0.5, 0.1)
                    border.color: selected ? view.appGreen : "transparent"
                    Row {
                        id: chipRow
                        anchors.centerIn: parent
                        spacing: 8
                        SymbolIcon { symbol: modelData.chipSymbol; color: selected ? view.appGreen : Theme.secondary }
                        Text { text: modelData.name; color: Theme.primary; font.pixelSize: 13; font.weight: Font.Medium }
                    }
                    MouseArea { anchors.fill: parent; onClicked: screen.selectVolume(modelData.id) }
                }
            }
        }
    }

    component VolumeCard: Card {
        RowLayout {
            Layout.fillWidth: true
            CardHeader { icon: "heart.text.square"; title: qsTr("storage_health_capacity") }
            Item { Layout.fillWidth: true }
            // A layout, not a positioner: the text arrives after the card is laid out, and a
            // Row's later growth left its text running past the card's edge.
            RowLayout {
                objectName: "smartBadge"
                readonly property var badge: ({ v: view.volume }, screen.smartBadge())
                spacing: 6
                SymbolIcon { symbol: parent.badge.symbol || ""; color: view.toneColor(parent.badge.tone) }
                Text { objectName: "smartBadgeText"; text: parent.badge.text || ""; color: view.toneColor(parent.badge.tone); font.pixelSize: 13; font.weight: Font.DemiBold }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            ColumnLayout {
                spacing: 8
                Layout.fillWidth: true
                Text { Layout.fillWidth: true; text: view.volume.displayTitle || ""; font.pixelSize: Theme.title2Size; font.bold: true; color: Theme.primary; elide: Text.ElideRight }
                Flow {
                    Layout.fillWidth: true
                    spacing: 14
                    Badge { symbol: view.volume.isAuxiliaryVolume ? "puzzlepiece.extension" : view.volume.isInternal ? "desktopcomputer" : view.volume.isDiskImage ? "opticaldiscdrive" : "externaldrive"; label: view.volume.locationLabel || "" }
                    Badge { symbol: "cable.connector"; label: view.volume.connectionDescription || ""; visible: label !== "" }
                    Badge { symbol: "doc.richtext"; label: view.volume.fileSystem || "" }
                    Badge { symbol: "internaldrive"; label: view.volume.isSolidState ? "SSD" : qsTr("storage_disk") }
                    Badge { symbol: "lock.fill"; label: qsTr("storage_encryption_encrypted"); visible: view.volume.isEncrypted === true; tint: view.appGreen }
                }
            }
            ModernButton {
                objectName: "benchmarkButton"
                text: view.manager !== null && view.manager.isBenchmarking ? screen.benchmarkProgressTitle() : ({ m: view.manager, v: view.volume }, screen.benchmarkButtonTitle())
                color: view.appBlue
                enabled: ({ m: view.manager, b: view.busy, v: view.volume }, screen.benchmarkEnabled())
                onClicked: screen.requestConfirmation("benchmark")
            }
            ModernButton {
                text: ({ m: view.manager, l: view.manager ? view.manager.leaderboard : null }, screen.leaderboardButtonTitle())
                color: view.appGreen
                enabled: !view.busy
                onClicked: view.manager.showBenchmarkModal = true
            }
        }
        // Capacity.
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8
            Row {
                id: bar
                Layout.fillWidth: true
                height: 12
                spacing: 2
                readonly property var segments: ({ v: view.volume }, screen.capacitySegments())
                Repeater {
                    model: bar.segments
                    delegate: Rectangle {
                        required property var modelData
                        width: Math.max(0, modelData.fraction * (bar.width - 2 * (bar.segments.length - 1)))
                        height: 12
                        radius: 6
                        color: modelData.kind === "data" ? Qt.rgba(0.12, 0.56, 1.0, 0.85) : modelData.kind === "purgeable" ? Qt.rgba(0.85, 0.4, 0, 0.85) : Qt.rgba(0.5, 0.5, 0.5, 0.2)
                        Basic.ToolTip.visible: hover.hovered
                        Basic.ToolTip.text: modelData.tooltip
                        HoverHandler { id: hover }
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Legend { dot: Qt.rgba(0.12, 0.56, 1.0, 0.85); label: qsTr("storage_data") }
                Legend { dot: Qt.rgba(0.85, 0.4, 0, 0.85); label: qsTr("storage_purgeable") }
                Legend { dot: Qt.rgba(0.5, 0.5, 0.5, 0.5); label: qsTr("free") }
                Item { Layout.fillWidth: true }
                Text { text: Strings.format(qsTr("storage_free_of_total_format"), [view.bytes(view.volume.freeSpace || 0), view.bytes(view.volume.totalSize || 0)]); color: Theme.secondary; font.pixelSize: Theme.subheadlineSize }
            }
        }
        Text {
            readonly property string longevity: ({ v: view.volume }, screen.longevityText())
            visible: longevity !== ""
            text: longevity
            color: view.appGreen; font.pixelSize: Theme.subheadlineSize
        }
        // Telemetry.
        Rectangle {
            Layout.fillWidth: true
            visible: ({ v: view.volume }, screen.showsTelemetry())
            implicitHeight: telemetry.implicitHeight + 24
            radius: 10
            color: Qt.rgba(0.5, 0.5, 0.5, 0.06)
            ColumnLayout {
                id: telemetry
                x: 12; y: 12; width: parent.width - 24
                spacing: 10
                RowLayout {
                    SymbolIcon { symbol: view.isTelemetryExpanded ? "chevron.down" : "chevron.right"; color: view.appGreen; size: 11 }
                    Text { text: qsTr("storage_hardware_telemetry_title"); font.pixelSize: 13; font.weight: Font.DemiBold; color: Theme.primary }
                    TapHandler { onTapped: view.isTelemetryExpanded = !view.isTelemetryExpanded }
                }
                GridLayout {
                    Layout.fillWidth: true
                    visible: view.isTelemetryExpanded
                    columns: 3; columnSpacing: 8; rowSpacing: 8
                    Repeater {
                        model: ({ v: view.volume }, screen.telemetryCells())
                        delegate: Rectangle {
                            required property var modelData
                            Layout.fillWidth: true
                            implicitHeight: 44
                            radius: 6
                            color: Qt.rgba(0.5, 0.5, 0.5, 0.1)
                            Row {
                                anchors.verticalCenter: parent.verticalCenter
                                x: 8; spacing: 6
                                SymbolIcon { symbol: modelData.symbol; size: 14; color: view.toneColor(modelData.tone); width: 18 }
                                Column {
                                    Text { text: modelData.title; font.pixelSize: 10; color: Theme.secondary }
                                    Text { text: modelData.value; font.pixelSize: 12; font.bold: true; color: Theme.primary }
                                }
                            }
                        }
                    }
                }
            }
        }
        SpeedSection { Layout.fillWidth: true; visible: screen.displayedResult.volumeID !== undefined }
        Warning { visible: ({ v: view.volume }, screen.nearlyFull()); text: qsTr("storage_nearly_full_warning") }
        Warning {
            visible: text !== ""
            text: (view.volume.smartStatus || "").toLowerCase().indexOf("failing") >= 0 ? qsTr("storage_smart_failing_warning")
                : view.volume.smartSuspiciousReason ? Strings.format(qsTr("storage_smart_suspicious_warning_format"), [view.volume.smartSuspiciousReason]) : ""
        }
        Text { visible: view.volume.isAuxiliaryVolume === true; text: qsTr("storage_auxiliary_volume_hint"); color: Theme.secondary; font.pixelSize: Theme.captionSize; wrapMode: Text.Wrap; Layout.fillWidth: true }
    }

    component Badge: Row {
        property string symbol
        property string label
        property color tint: Theme.secondary
        spacing: 5
        SymbolIcon { symbol: parent.symbol; color: parent.tint; size: 13 }
        Text { text: parent.label; color: parent.tint; font.pixelSize: 13; font.weight: Font.Medium }
    }

    component Legend: Row {
        property color dot
        property string label
        spacing: 4
        Rectangle { width: 8; height: 8; radius: 4; color: parent.dot; anchors.verticalCenter: parent.verticalCenter }
        Text { text: parent.label; color: Theme.secondary; font.pixelSize: Theme.captionSize }
    }

    component Warning: RowLayout {
        property alias text: label.text
        Layout.fillWidth: true
        SymbolIcon { symbol: "exclamationmark.triangle.fill"; color: view.appOrange }
        Text { id: label; Layout.fillWidth: true; color: view.appOrange; font.pixelSize: Theme.subheadlineSize; wrapMode: Text.Wrap }
    }

    component SpeedSection: Rectangle {
        readonly property var r: screen.displayedResult
        implicitHeight: speed.implicitHeight + 24
        radius: 10
        color: Qt.rgba(0.5, 0.5, 0.5, 0.06)
        ColumnLayout {
            id: speed
            x: 12; y: 12; width: parent.width - 24
            spacing: 10
            RowLayout {
                Layout.fillWidth: true
                SymbolIcon { symbol: view.isSpeedPerformanceExpanded ? "chevron.down" : "chevron.right"; color: view.appGreen; size: 11 }
                Text { text: qsTr("storage_benchmark_card_title"); font.pixelSize: 13; font.weight: Font.DemiBold; color: Theme.primary }
                Item { Layout.fillWidth: true }
                Text { text: r.dateText || ""; color: Theme.secondary; font.pixelSize: 11 }
                TapHandler { onTapped: view.isSpeedPerformanceExpanded = !view.isSpeedPerformanceExpanded }
            }
            ColumnLayout {
                Layout.fillWidth: true
                visible: view.isSpeedPerformanceExpanded
                spacing: 10
                RowLayout {
                    spacing: 12
                    Tile { Layout.fillWidth: true; symbol: "arrow.up.circle.fill"; tint: view.appOrange; label: qsTr("storage_benchmark_write_speed"); value: r.writeText || "" }
                    Tile { Layout.fillWidth: true; symbol: "arrow.down.circle.fill"; tint: view.appGreen; label: qsTr("storage_benchmark_read_speed"); value: r.readText || "" }
                }
                RowLayout {
                    spacing: 12
                    Tile { Layout.fillWidth: true; symbol: "square.grid.3x3.fill"; tint: view.appOrange; label: qsTr("storage_benchmark_random_write_speed"); value: r.randomWriteText || "" }
                    Tile { Layout.fillWidth: true; symbol: "square.grid.3x3.fill"; tint: view.appGreen; label: qsTr("storage_benchmark_random_read_speed"); value: r.randomReadText || "" }
                }
                RowLayout {
                    spacing: 8
                    SymbolIcon { symbol: r.suitabilitySymbol || "bolt.fill"; color: view.appGreen; size: 14 }
                    Column {
                        Text { text: qsTr("storage_smart_diag_title") + " " + (r.suitabilityTitle || ""); font.pixelSize: 12; font.bold: true; color: Theme.primary }
                        Text { text: r.suitabilityDescription || ""; font.pixelSize: 11; color: Theme.secondary; wrapMode: Text.Wrap; width: speed.width - 40 }
                    }
                }
                Warning { visible: r.bottleneck === true; text: qsTr("storage_smart_diag_bottleneck_warning") }
            }
        }
    }

    component Tile: Rectangle {
        property string symbol
        property color tint
        property string label
        property string value
        implicitHeight: 52
        radius: 8
        color: Qt.rgba(20 / 255, 30 / 255, 25 / 255, view.premium ? 1 : 0.08)
        Row {
            anchors.verticalCenter: parent.verticalCenter
            x: 10; spacing: 10
            SymbolIcon { symbol: parent.parent.symbol; color: parent.parent.tint; size: 20 }
            Column {
                Text { text: label; font.pixelSize: 10; color: Theme.secondary }
                Text { text: value; font.pixelSize: 14; font.bold: true; color: Theme.primary }
            }
        }
    }

    component FirstAidCard: Card {
        CardHeader { icon: "stethoscope"; title: qsTr("storage_first_aid") }
        Text { Layout.fillWidth: true; text: qsTr("storage_first_aid_description"); color: Theme.secondary; wrapMode: Text.Wrap; font.pixelSize: Theme.subheadlineSize }
        Flow {
            Layout.fillWidth: true
            spacing: 10
            ModernButton { objectName: "verifyButton"; text: qsTr("storage_verify_volume"); color: view.appGreen; enabled: !view.busy && !screen.actionsBlocked(); onClicked: screen.verifyDisplayed() }
            ModernButton { text: qsTr("storage_repair_volume"); color: view.appOrange; enabled: !view.busy && view.volume.canRepair === true && !screen.actionsBlocked(); onClicked: screen.requestConfirmation("repair") }
            ModernButton {
                visible: !view.volume.isInternal
                text: view.volume.mountPoint ? qsTr("storage_unmount_safely") : qsTr("storage_mount")
                color: view.appBlue
                enabled: !view.busy
                onClicked: view.volume.mountPoint ? view.manager.unmountVolume() : view.manager.mountVolume()
            }
        }
        Text { Layout.fillWidth: true; text: view.manager ? view.manager.statusMessage : ""; color: Theme.secondary; font.pixelSize: Theme.captionSize; wrapMode: Text.Wrap }
        Text {
            Layout.fillWidth: true
            visible: detailsSetting.value === true && text !== ""
            text: view.manager ? view.manager.commandOutput : ""
            color: Theme.secondary; font.family: "monospace"; font.pixelSize: 11; wrapMode: Text.Wrap
        }
    }

    component ExternalTrashCard: Card {
        CardHeader { icon: "trash"; title: qsTr("storage_external_trash") }
        Text { Layout.fillWidth: true; text: Strings.format(qsTr("storage_external_trash_count_format"), [view.volume.externalTrashCount || 0, view.bytes(view.volume.externalTrashSize || 0)]); color: Theme.secondary; wrapMode: Text.Wrap; font.pixelSize: Theme.subheadlineSize }
        ModernButton { text: qsTr("storage_empty_trash"); color: view.appOrange; enabled: !view.busy && (view.volume.externalTrashCount || 0) > 0; onClicked: screen.requestConfirmation("trash") }
    }

    component ExternalCleanupCard: Card {
        CardHeader { icon: "eye.slash"; title: qsTr("storage_external_cleanup") }
        Text { Layout.fillWidth: true; text: Strings.format(qsTr("storage_hidden_files_count_format"), [view.volume.hiddenJunkCount || 0, view.bytes(view.volume.hiddenJunkSize || 0)]); color: Theme.secondary; wrapMode: Text.Wrap; font.pixelSize: Theme.subheadlineSize }
        Flow {
            Layout.fillWidth: true
            spacing: 10
            ModernButton { text: qsTr("storage_clean_hidden"); color: view.appGreen; enabled: !view.busy; onClicked: screen.requestConfirmation("clean") }
            ModernButton { text: qsTr("storage_prepare_windows"); color: view.appBlue; enabled: !view.busy; onClicked: screen.requestConfirmation("prepare") }
        }
    }

    component Panel: Rectangle {
        default property alias content: panelColumn.data
        color: Qt.rgba(0, 0, 0, 0.45)
        MouseArea { anchors.fill: parent }
        Rectangle {
            anchors.centerIn: parent
            width: 420
            height: panelColumn.implicitHeight + 48
            radius: 16
            color: Qt.rgba(20 / 255, 30 / 255, 25 / 255, 0.98)
            border.color: Qt.rgba(0.12, 0.65, 0.25, 0.35)
            ColumnLayout { id: panelColumn; x: 24; y: 24; width: parent.width - 48; spacing: 14 }
        }
    }

    component AnalysisOverlay: Panel {
        objectName: "storageAnalysis"
        Basic.BusyIndicator { Layout.alignment: Qt.AlignHCenter; running: parent.visible }
        Text { Layout.alignment: Qt.AlignHCenter; text: qsTr("storage_analyzing_storage"); font.pixelSize: Theme.title3Size; font.bold: true; color: "white" }
        Text { Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; text: qsTr("storage_analyzing_storage_subtitle"); color: Qt.rgba(1, 1, 1, 0.7); wrapMode: Text.Wrap }
    }

    component BenchmarkOverlay: Panel {
        objectName: "storageBenchmarkPanel"
        readonly property string phase: view.manager && view.manager.benchmarkPhase ? view.manager.benchmarkPhase : ""
        SymbolIcon { Layout.alignment: Qt.AlignHCenter; symbol: "speedometer"; size: 40; color: view.appBlue }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: phase.indexOf("write") >= 0 ? qsTr("storage_benchmark_testing_write_title") : qsTr("storage_benchmark_testing_read_title")
            font.pixelSize: Theme.title3Size; font.bold: true; color: "white"
        }
        Text { Layout.alignment: Qt.AlignHCenter; text: view.manager && view.manager.benchmarkVolumeName ? view.manager.benchmarkVolumeName : ""; color: Qt.rgba(1, 1, 1, 0.7) }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: ((view.manager && view.manager.benchmarkCurrentSpeedMBs) || 0).toFixed(1) + " MB/s"
            font.pixelSize: 30; font.bold: true; color: phase.indexOf("write") >= 0 ? view.appOrange : view.appGreen
        }
        Rectangle {
            Layout.fillWidth: true; height: 8; radius: 4; color: Qt.rgba(1, 1, 1, 0.1)
            Rectangle { width: parent.width * Math.max(0, Math.min(1, (view.manager && view.manager.benchmarkProgressPercent) || 0)); height: 8; radius: 4; color: view.appBlue }
        }
    }

    component ConfirmationPanel: Panel {
        objectName: "storageConfirmationPanel"
        Text { Layout.fillWidth: true; text: confirmationTexts.title; font.pixelSize: Theme.title3Size; font.bold: true; color: "white"; wrapMode: Text.Wrap }
        Text { Layout.fillWidth: true; text: confirmationTexts.message; color: Qt.rgba(1, 1, 1, 0.75); wrapMode: Text.Wrap }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            ModernButton { text: qsTr("cancel"); color: Theme.secondary; onClicked: screen.cancelConfirmation() }
            ModernButton { text: qsTr("ok"); color: confirmationTexts.kind === "repair" ? view.appOrange : view.appGreen; onClicked: screen.confirm() }
        }
    }
}
