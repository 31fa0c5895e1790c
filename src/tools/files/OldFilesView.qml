import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui
import Sorvana.Core
import Sorvana.Net

// The old-files screen over the application's OldFilesManager.
FinderScreen {
    id: view
    objectName: "oldFilesView"
    toolItem: "oldFiles"
    sessionKey: "oldfiles"
    skipIntroSetting: AppSettings.skipIntro_oldfiles
    suggestionTool: "old_files"
    icon: "clock.arrow.circlepath"
    titleText: qsTr("old_files_title")
    introText: qsTr("old_files_intro_description")
    subtitleText: Strings.format(qsTr("old_files_subtitle_format"), [AppSettings.oldFilesThresholdMB.value])
    scanningText: qsTr("old_files_scanning_spotlight")
    noneTitle: qsTr("old_files_none_found")
    noneText: Strings.format(qsTr("old_files_none_description_format"), [AppSettings.oldFilesThresholdMB.value])
    wastedFormat: qsTr("old_files_wasted_format")
    settingsWidth: 430
    removalWarning: true
    footerSummaryInset: 16
    cardShadow: true
    // The title reads the settings as they are now, before a rescan replaced the files.
    categoryTitle: function (type) { return manager ? manager.categoryTitle(type, AppSettings.oldFilesMonths.value, AppSettings.veryOldFilesMonths.value) : "" }
    categoryIcon: function (type) { return ({ veryOld: "clock.badge.exclamationmark" })[type] || "clock" }
    deselect: function () { manager.deselectShownCategories() }

    // What the minimum size's row says of a typed value it raised.
    property string thresholdNote
    function restartAfterSettingChange() {
        if (manager && manager.hasScanned && !manager.isScanning)
            startQueued()
    }
    Connections { target: AppSettings.oldFilesThresholdMB; function onValueChanged() { view.restartAfterSettingChange() } }
    Connections { target: AppSettings.oldFilesMonths; function onValueChanged() { view.restartAfterSettingChange() } }
    Connections { target: AppSettings.veryOldFilesMonths; function onValueChanged() { view.restartAfterSettingChange() } }
    // The sheet's corrections of the month pair.
    function applyMonths(corrected) {
        if (AppSettings.oldFilesMonths.value !== corrected.oldMonths)
            AppSettings.oldFilesMonths.value = corrected.oldMonths
        if (AppSettings.veryOldFilesMonths.value !== corrected.veryOldMonths)
            AppSettings.veryOldFilesMonths.value = corrected.veryOldMonths
    }

    readonly property var sortKeys: ({
        sizeDesc: "old_files_sort_size_desc", sizeAsc: "old_files_sort_size_asc", nameAsc: "old_files_sort_name_asc",
        nameDesc: "old_files_sort_name_desc", dateDesc: "old_files_sort_date_desc", dateAsc: "old_files_sort_date_asc"
    })
    readonly property var fileTypes: ["videos", "installers", "archives", "documents", "images", "audio", "others"]

    filterBar: Row {
        spacing: 10
        PremiumPicker {
            pickerId: "ordenar_antigos"; host: view.dropdowns; width: Math.max(190, fittingWidth); isOpaque: true; verticalPadding: 4
            options: ["sizeDesc", "sizeAsc", "nameAsc", "nameDesc", "dateDesc", "dateAsc"]
            labelFor: (o) => qsTr(view.sortKeys[o])
            selection: view.manager ? view.manager.selectedSort : "sizeDesc"
            onPicked: (o) => { view.manager.selectedSort = o; view.manager.applyFilters() }
        }
        PremiumPicker {
            // Stored as the type's raw value ("Todos" for any), shown in the current language.
            pickerId: "tipo_arquivo_antigo"; host: view.dropdowns; width: Math.max(170, fittingWidth); isOpaque: true; verticalPadding: 4
            options: ["Todos"].concat(view.fileTypes)
            labelFor: (o) => o === "Todos" ? qsTr("old_files_any_type") : qsTr("old_files_type_" + o)
            selection: view.manager ? view.manager.selectedFileType : "Todos"
            onPicked: (o) => { view.manager.selectedFileType = o; view.manager.applyFilters() }
        }
        SearchField {
            width: 240
            text: view.manager ? view.manager.searchQuery : ""
            onEdited: (t) => { view.manager.searchQuery = t; view.manager.applyFilters() }
        }
    }

    settingsContent: Column {
        spacing: 14
        SettingRow {
            objectName: "minimumSizeRow"
            symbol: "internaldrive"; title: qsTr("old_files_min_size"); detail: qsTr("old_files_min_size_desc")
            // A value below the finder's minimum is raised to it, and the row says so.
            note: view.thresholdNote
            control: NumberField {
                setting: AppSettings.oldFilesThresholdMB; unit: qsTr("MB"); fieldWidth: 64; unitSize: Theme.captionSize; unitWeight: Font.Normal
                onEdited: view.thresholdNote = ""
                onChanged: (v) => {
                    if (!view.manager || view.manager.clampThreshold(v) === v)
                        return
                    view.thresholdNote = view.manager.thresholdNotice(v)
                    AppSettings.oldFilesThresholdMB.value = view.manager.clampThreshold(v)
                }
            }
        }
        SettingRow {
            objectName: "oldMonthsRow"
            symbol: "calendar"; title: qsTr("old_files_consider_old_after"); detail: qsTr("old_files_consider_old_after_desc")
            control: NumberField {
                setting: AppSettings.oldFilesMonths; unit: qsTr("old_files_months"); fieldWidth: 64; unitSize: Theme.captionSize; unitWeight: Font.Normal; maximum: 9998
                onChanged: (v) => { if (view.manager) view.applyMonths(view.manager.clampOldMonths(v, AppSettings.veryOldFilesMonths.value)) }
            }
        }
        SettingRow {
            objectName: "veryOldMonthsRow"
            symbol: "calendar.badge.exclamationmark"; title: qsTr("old_files_consider_very_old_after"); detail: qsTr("old_files_consider_very_old_after_desc")
            control: NumberField {
                setting: AppSettings.veryOldFilesMonths; unit: qsTr("old_files_months"); fieldWidth: 64; unitSize: Theme.captionSize; unitWeight: Font.Normal; maximum: 9999
                onChanged: (v) => { if (view.manager) view.applyMonths(view.manager.clampVeryOldMonths(AppSettings.oldFilesMonths.value, v)) }
            }
        }
        SettingRow {
            symbol: "doc.text.magnifyingglass"; title: qsTr("tool_final_report"); detail: qsTr("tool_final_report_desc")
            control: ToggleSwitch { checked: AppSettings.oldFilesFinalReport.value; onToggled: AppSettings.oldFilesFinalReport.value = checked }
        }
    }

    fileRow: Rectangle {
        objectName: "fileRow"
        readonly property bool compact: view.compact
        height: Math.max(icon.height, texts.height, sizes.height) + (compact ? 16 : 24)
        color: selected ? Look.alpha(view.red, 0.05)
                        : view.premium ? Qt.rgba(20 / 255, 30 / 255, 25 / 255, 0.98) : Look.alpha(Theme.windowBackground, 0.5)
        PressArea { anchors.fill: parent; onClicked: view.manager.toggleSelection(rowId) }
        SelectionTick {
            id: tick
            x: 16; anchors.verticalCenter: parent.verticalCenter
            size: 16; checked: selected
            PressArea { keyboardReachable: false; anchors.fill: parent; anchors.margins: -6; onClicked: view.manager.toggleSelection(rowId) }
        }
        Item {
            id: icon
            anchors.left: tick.right; anchors.leftMargin: 12; anchors.verticalCenter: parent.verticalCenter
            width: compact ? 32 : 38; height: width
            readonly property string filePath: path
            readonly property string fileSymbol: symbol
            FileIcon { id: themeIcon; objectName: "fileIcon"; anchors.fill: parent; path: icon.filePath }
            // Where the desktop's theme has no picture for the kind, the kind's symbol.
            SymbolIcon {
                anchors.centerIn: parent
                visible: !themeIcon.found
                symbol: parent.fileSymbol
                size: parent.width * 0.6; color: Theme.secondary
            }
        }
        Column {
            id: texts
            anchors.left: icon.right; anchors.leftMargin: 12
            anchors.right: sizes.left; anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text { width: parent.width; text: name; elide: Text.ElideMiddle; color: Theme.primary; font.pixelSize: compact ? 13 : 15 }
            Text { width: parent.width; text: folder; elide: Text.ElideMiddle; color: Look.alpha(Theme.secondary, 0.72); font.pixelSize: compact ? 10 : 11 }
        }
        Column {
            id: sizes
            anchors.right: rowButtons.left; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Text { anchors.right: parent.right; text: sizeText; color: Theme.primary; font.pixelSize: 12; font.weight: Font.DemiBold }
            Text { anchors.right: parent.right; text: dateText; color: Theme.secondary; font.pixelSize: 11 }
        }
        Row {
            id: rowButtons
            anchors.right: parent.right; anchors.rightMargin: 16; anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            CardFinderMagnifierButton { objectName: "revealButton"; clickAction: function () { view.manager.revealInFileManager(path) } }
            ItemWarningReportButton { objectName: "reportButton"; clickAction: function () { view.openReport(name, path) } }
        }
        Rectangle {
            visible: !lastInGroup
            anchors.bottom: parent.bottom; x: 44; width: parent.width - 44; height: 1
            color: Look.alpha(Theme.secondary, 0.1)
        }
    }
}
