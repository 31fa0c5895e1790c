import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui
import Sorvana.Core

// The old-files screen over the application's OldFilesManager.
FinderScreen {
    id: view
    toolItem: "oldFiles"
    sessionKey: "oldfiles"
    skipIntroKey: "skipIntro_oldfiles"
    icon: "clock.arrow.circlepath"
    titleText: qsTr("old_files_title")
    introText: qsTr("old_files_intro_description")
    subtitleText: Strings.format(qsTr("old_files_subtitle_format"), [threshold.value])
    scanningText: qsTr("old_files_scanning_spotlight")
    noneTitle: qsTr("old_files_none_found")
    noneText: Strings.format(qsTr("old_files_none_description_format"), [threshold.value])
    wastedFormat: qsTr("old_files_wasted_format")
    categoryTitle: function (type, count) {
        return qsTr(type === "veryOld" ? "old_files_category_very_old" : "old_files_category_old")
    }
    categoryIcon: function (type) {
        return type === "veryOld" ? "clock.badge.exclamationmark" : "clock"
    }
    fileDetail: function (fileType) { return fileType.length > 0 ? qsTr("old_files_type_" + fileType) : "" }

    AppStorage { id: threshold; key: "oldFilesThresholdMB"; defaultValue: 50 }
    AppStorage { id: months; key: "oldFilesMonths"; defaultValue: 6 }
    AppStorage { id: veryOldMonths; key: "veryOldFilesMonths"; defaultValue: 12 }
    AppStorage { id: finalReport; key: "oldFilesFinalReport"; defaultValue: true }
    function restartAfterSettingChange() {
        if (manager && manager.hasScanned && !manager.isScanning)
            startQueued()
    }
    Connections { target: threshold; function onValueChanged() { view.restartAfterSettingChange() } }
    Connections { target: months; function onValueChanged() { view.restartAfterSettingChange() } }
    Connections { target: veryOldMonths; function onValueChanged() { view.restartAfterSettingChange() } }

    DropdownHost { id: dropdowns }
    readonly property var sortKeys: ({
        sizeDesc: "old_files_sort_size_desc", sizeAsc: "old_files_sort_size_asc", nameAsc: "old_files_sort_name_asc",
        nameDesc: "old_files_sort_name_desc", dateDesc: "old_files_sort_date_desc", dateAsc: "old_files_sort_date_asc"
    })

    filterBar: Row {
        spacing: 12
        height: 36
        PremiumPicker {
            // Stored as the type's raw value ("Todos" for any), shown in the current language.
            pickerId: "fileType"; host: dropdowns; width: 190
            options: ["Todos", "videos", "installers", "archives", "documents", "images", "audio", "others"]
            labelFor: (o) => o === "Todos" ? qsTr("old_files_any_type") : qsTr("old_files_type_" + o)
            selection: view.manager ? view.manager.selectedFileType : "Todos"
            onPicked: (o) => { view.manager.selectedFileType = o; view.manager.applyFilters() }
        }
        PremiumPicker {
            pickerId: "sort"; host: dropdowns; width: 160
            options: ["sizeDesc", "sizeAsc", "nameAsc", "nameDesc", "dateDesc", "dateAsc"]
            labelFor: (o) => qsTr(view.sortKeys[o])
            selection: view.manager ? view.manager.selectedSort : "sizeDesc"
            onPicked: (o) => { view.manager.selectedSort = o; view.manager.applyFilters() }
        }
        SearchField {
            width: 240
            text: view.manager ? view.manager.searchQuery : ""
            onEdited: (t) => { view.manager.searchQuery = t; view.manager.applyFilters() }
        }
    }

    settingsContent: Column {
        spacing: 10
        SettingRow {
            symbol: "scalemass"; title: qsTr("old_files_min_size"); detail: qsTr("old_files_min_size_desc")
            control: PremiumPicker {
                pickerId: "threshold"; host: dropdowns; width: 110
                options: [5, 10, 50, 100, 500]
                labelFor: (o) => o + " MB"
                selection: threshold.value
                onPicked: (o) => threshold.value = o
            }
        }
        SettingRow {
            symbol: "calendar"; title: qsTr("old_files_consider_old_after"); detail: qsTr("old_files_consider_old_after_desc")
            control: PremiumPicker {
                pickerId: "months"; host: dropdowns; width: 110
                options: [3, 6, 12, 24]
                labelFor: (o) => o + " " + qsTr("old_files_months")
                selection: months.value
                onPicked: (o) => months.value = o
            }
        }
        SettingRow {
            symbol: "calendar.badge.clock"; title: qsTr("old_files_consider_very_old_after"); detail: qsTr("old_files_consider_very_old_after_desc")
            control: PremiumPicker {
                pickerId: "veryOld"; host: dropdowns; width: 110
                options: [12, 24, 36, 60]
                labelFor: (o) => o + " " + qsTr("old_files_months")
                selection: veryOldMonths.value
                onPicked: (o) => veryOldMonths.value = o
            }
        }
        SettingRow {
            symbol: "doc.text.magnifyingglass"; title: qsTr("tool_final_report"); detail: qsTr("tool_final_report_desc")
            control: Basic.Switch { checked: finalReport.value; onToggled: finalReport.value = checked }
        }
    }
}
