import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui
import Sorvana.Core

// The large-files screen over the application's LargeFilesManager.
FinderScreen {
    id: view
    toolItem: "largeFiles"
    sessionKey: "largefiles"
    skipIntroKey: "skipIntro_largefiles"
    icon: "scalemass"
    titleText: qsTr("large_files_title")
    introText: qsTr("large_files_intro_description")
    subtitleText: Strings.format(qsTr("large_files_header_desc_format"), [threshold.value])
    scanningText: qsTr("large_files_scanning")
    noneTitle: qsTr("large_files_none_found")
    noneText: qsTr("large_files_none_description")
    rescanText: qsTr("large_files_rescan")
    wastedFormat: qsTr("large_files_wasted_format")
    categoryTitle: function (type, count) { return qsTr("large_file_type_" + type) }
    categoryIcon: function (type) {
        return ({ videos: "film", installers: "shippingbox", archives: "doc.zipper", documents: "doc.text" })[type] || "doc"
    }

    AppStorage { id: threshold; key: "largeFilesThresholdMB"; defaultValue: 50 }
    AppStorage { id: autoSelect; key: "autoSelectLargeFiles"; defaultValue: false }
    AppStorage { id: finalReport; key: "showFinalReport_largeFiles"; defaultValue: true }
    // A setting that changes what the scan finds queues a new scan after a finished one.
    function restartAfterSettingChange() {
        if (manager && manager.hasScanned && !manager.isScanning)
            startQueued()
    }
    Connections { target: threshold; function onValueChanged() { view.restartAfterSettingChange() } }
    Connections { target: autoSelect; function onValueChanged() { view.restartAfterSettingChange() } }

    DropdownHost { id: dropdowns }

    filterBar: Row {
        spacing: 12
        height: 36
        PremiumPicker {
            pickerId: "tamanho"; host: dropdowns; width: 140
            options: [0, 100, 500, 1024]
            labelFor: (o) => o === 100 ? "> 100 MB" : o === 500 ? "> 500 MB" : o === 1024 ? "> 1 GB" : qsTr("large_file_size_any")
            selection: view.manager ? view.manager.selectedSize : 0
            onPicked: (o) => { view.manager.selectedSize = o; view.manager.applyFilters() }
        }
        PremiumPicker {
            pickerId: "tipo"; host: dropdowns; width: 170
            options: ["all", "videos", "installers", "archives", "documents", "others"]
            labelFor: (o) => o === "all" ? qsTr("large_file_type_all") : qsTr("large_file_type_" + o)
            selection: view.manager ? view.manager.selectedType : "all"
            onPicked: (o) => { view.manager.selectedType = o; view.manager.applyFilters() }
        }
        SearchField {
            width: 260
            text: view.manager ? view.manager.searchQuery : ""
            onEdited: (t) => { view.manager.searchQuery = t; view.manager.applyFilters() }
        }
    }

    settingsContent: Column {
        spacing: 10
        SettingRow {
            symbol: "scalemass"; title: qsTr("large_files_min_size"); detail: qsTr("large_files_min_size_desc")
            control: PremiumPicker {
                pickerId: "threshold"; host: dropdowns; width: 110
                options: [10, 50, 100, 500, 1000]
                labelFor: (o) => o + " MB"
                selection: threshold.value
                onPicked: (o) => threshold.value = o
            }
        }
        SettingRow {
            // Every file the scan finds starts selected; the label's text says so.
            symbol: "checkmark.circle"; title: qsTr("large_files_auto_select"); detail: qsTr("large_files_auto_select_desc")
            control: Basic.Switch { checked: autoSelect.value; onToggled: autoSelect.value = checked }
        }
        SettingRow {
            symbol: "doc.text.magnifyingglass"; title: qsTr("tool_final_report"); detail: qsTr("tool_final_report_desc")
            control: Basic.Switch { checked: finalReport.value; onToggled: finalReport.value = checked }
        }
    }
}
