import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui
import Sorvana.Core
import Sorvana.Net

// The large-files screen over the application's LargeFilesManager.
FinderScreen {
    id: view
    objectName: "largeFilesView"
    toolItem: "largeFiles"
    sessionKey: "largefiles"
    skipIntroSetting: AppSettings.skipIntro_largefiles
    suggestionTool: "large_files"
    icon: "scalemass"
    introIcon: "magnifyingglass.circle"
    titleText: qsTr("large_files_title")
    introText: qsTr("large_files_intro_description")
    subtitleText: Strings.format(qsTr("large_files_header_desc_format"), [AppSettings.largeFilesThresholdMB.value])
    scanningText: qsTr("large_files_scanning")
    noneTitle: qsTr("large_files_none_found")
    noneText: qsTr("large_files_none_description")
    rescanText: qsTr("large_files_rescan")
    wastedFormat: qsTr("large_files_wasted_format")
    settingsWidth: 390
    categoryTitle: function (type) { return qsTr("large_file_type_" + type) }
    categoryIcon: function (type) {
        return ({ videos: "film", installers: "shippingbox", archives: "doc.zipper", documents: "doc.text" })[type] || "doc"
    }

    // What the minimum size's row says of a typed value it raised.
    property string thresholdNote
    // A setting that changes what the scan finds queues a new scan after a finished one.
    function restartAfterSettingChange() {
        if (manager && manager.hasScanned && !manager.isScanning)
            startQueued()
    }
    Connections { target: AppSettings.largeFilesThresholdMB; function onValueChanged() { view.restartAfterSettingChange() } }
    Connections { target: AppSettings.autoSelectLargeFiles; function onValueChanged() { view.restartAfterSettingChange() } }

    filterBar: Row {
        spacing: 10
        PremiumPicker {
            pickerId: "tamanho"; host: view.dropdowns; width: Math.max(140, fittingWidth); isOpaque: true; verticalPadding: 4
            options: [0, 100, 500, 1024]
            labelFor: (o) => o === 100 ? qsTr("large_file_size_100") : o === 500 ? qsTr("large_file_size_500")
                             : o === 1024 ? qsTr("large_file_size_1024") : qsTr("large_file_size_any")
            selection: view.manager ? view.manager.selectedSize : 0
            onPicked: (o) => { view.manager.selectedSize = o; view.manager.applyFilters() }
        }
        PremiumPicker {
            pickerId: "tipo"; host: view.dropdowns; width: Math.max(170, fittingWidth); isOpaque: true; verticalPadding: 4
            options: ["all", "videos", "installers", "archives", "documents", "others"]
            labelFor: (o) => o === "all" ? qsTr("large_file_type_all")
                             : ["videos", "installers", "archives", "documents", "others"].indexOf(o) >= 0 ? qsTr("large_file_type_" + o) : String(o)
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
        spacing: 14
        SettingRow {
            objectName: "minimumSizeRow"
            symbol: "internaldrive"; title: qsTr("large_files_min_size"); detail: qsTr("large_files_min_size_desc")
            // A value below the finder's minimum is raised to it, and the row says so.
            note: view.thresholdNote
            control: NumberField {
                setting: AppSettings.largeFilesThresholdMB; unit: qsTr("MB"); fieldWidth: 50
                onEdited: view.thresholdNote = ""
                onChanged: (v) => {
                    if (!view.manager || view.manager.clampThreshold(v) === v)
                        return
                    view.thresholdNote = view.manager.thresholdNotice(v)
                    AppSettings.largeFilesThresholdMB.value = view.manager.clampThreshold(v)
                }
            }
        }
        SettingRow {
            // Every file the scan finds starts selected; the label's text says so.
            symbol: "checkmark.circle"; title: qsTr("large_files_auto_select"); detail: qsTr("large_files_auto_select_desc")
            control: ToggleSwitch { checked: AppSettings.autoSelectLargeFiles.value; onToggled: AppSettings.autoSelectLargeFiles.value = checked }
        }
        SettingRow {
            symbol: "doc.text.magnifyingglass"; title: qsTr("tool_final_report"); detail: qsTr("tool_final_report_desc")
            control: ToggleSwitch { checked: AppSettings.showFinalReport_largeFiles.value; onToggled: AppSettings.showFinalReport_largeFiles.value = checked }
        }
    }

    fileRow: Rectangle {
        objectName: "fileRow"
        readonly property bool compact: view.compact
        height: rowContent.height + (compact ? 16 : 24)
        color: selected ? Look.alpha(view.red, 0.05)
                        : view.premium ? Qt.rgba(20 / 255, 30 / 255, 25 / 255, 0.98) : Look.alpha(Theme.windowBackground, 0.5)
        PressArea { anchors.fill: parent; onClicked: view.manager.toggleSelection(rowId) }
        SelectionTick {
            id: tick
            x: 16; anchors.verticalCenter: parent.verticalCenter
            size: 16; checked: selected; faint: 0.3
            PressArea { keyboardReachable: false; anchors.fill: parent; anchors.margins: -6; onClicked: view.manager.toggleSelection(rowId) }
        }
        Column {
            id: rowContent
            anchors.left: tick.right; anchors.leftMargin: 12
            anchors.right: sizeLabel.left; anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: compact ? 2 : 4
            Text {
                width: parent.width
                text: compact ? path : name
                elide: Text.ElideMiddle; color: Theme.primary; font.pixelSize: compact ? 13 : 15
            }
            Row {
                spacing: 8
                Text { text: dateText; visible: dateText.length > 0; color: Theme.secondary; font.pixelSize: Theme.captionSize }
                Text {
                    visible: !compact
                    width: rowContent.width - 90
                    text: folder; elide: Text.ElideLeft; color: Theme.secondary; font.pixelSize: Theme.captionSize
                }
            }
        }
        Text {
            id: sizeLabel
            anchors.right: rowButtons.left; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter
            text: sizeText; color: Theme.secondary; font.pixelSize: Theme.captionSize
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
