import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Sorvana.Ui
import Sorvana.Storage

// The storage screen's settings: the minimum volume size and six switches, each stored at once.
Column {
    // The storage screen this part belongs to: its colours, view state and model.
    property Item view: null
    readonly property StorageScreenState screen: view ? view.screen : null
    readonly property DropdownHost dropdowns: view ? view.dropdowns : null
    readonly property IntSetting minimumSizeSetting: view ? view.minimumSizeSetting : null
    readonly property BoolSetting blockAuxiliarySetting: view ? view.blockAuxiliarySetting : null
    readonly property BoolSetting removableOnlySetting: view ? view.removableOnlySetting : null
    readonly property BoolSetting monitorSetting: view ? view.monitorSetting : null
    readonly property BoolSetting auxiliarySetting: view ? view.auxiliarySetting : null
    readonly property BoolSetting unknownSetting: view ? view.unknownSetting : null
    readonly property BoolSetting detailsSetting: view ? view.detailsSetting : null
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

    component SettingsToggleRow: Rectangle {
        id: toggleRow
        property string title
        property string detail
        property string symbol
        property BoolSetting setting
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
            ToggleSwitch {
                objectName: "switch"
                Layout.alignment: Qt.AlignTop
                checked: toggleRow.setting !== null && toggleRow.setting.value === true
                onToggled: toggleRow.setting.value = checked
            }
        }
    }
}
