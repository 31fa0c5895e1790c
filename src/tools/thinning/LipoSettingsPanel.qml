import QtQuick
import QtQuick.Layouts
import Sorvana.Ui

// The thinning settings: backups, the final report, high-risk apps, the default depth and how long
// backups are kept, with the links to the backups folder and the backup manager.
Column {
    id: panel
    property Item screen: null
    property QtObject controller: null
    property DropdownHost dropdowns: null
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
        LipoToggleRow { screen: panel.screen; title: qsTr("lipo_create_backup"); detail: qsTr("lipo_create_backup_desc"); symbol: "arrow.counterclockwise.circle.fill"; checked: controller.createBackups; onToggled: (v) => controller.createBackups = v }
        LipoToggleRow { screen: panel.screen; title: qsTr("lipo_final_report"); detail: qsTr("lipo_final_report_desc"); symbol: "doc.text.magnifyingglass"; checked: controller.finalReport; onToggled: (v) => controller.finalReport = v }
        LipoToggleRow { screen: panel.screen; title: qsTr("lipo_show_high_risk"); detail: qsTr("lipo_show_high_risk_desc"); symbol: "exclamationmark.triangle.fill"; checked: controller.showHighRiskApps; onToggled: (v) => controller.showHighRiskApps = v }
        LipoPickerRow {
            screen: panel.screen
            dropdowns: panel.dropdowns
            z: dropdowns.openDropdown === "lipo_default_mode" ? 1000 : 0
            symbol: "slider.horizontal.3"; title: qsTr("privacy_start_depth"); detail: ""
            pickerId: "lipo_default_mode"; pickerWidth: 130; dropUp: false
            options: ["safe", "complete", "deep"]
            labelFor: (o) => o === "safe" || o === "complete" || o === "deep" ? qsTr("cache_preset_" + o) : o
            selection: controller.defaultScanDepth
            onPicked: (o) => controller.defaultScanDepth = o
        }
        LipoPickerRow {
            screen: panel.screen
            dropdowns: panel.dropdowns
            z: dropdowns.openDropdown === "lipo_backup_retention" ? 1000 : 0
            symbol: "calendar.badge.clock"; title: qsTr("lipo_backup_retention"); detail: qsTr("lipo_backup_retention_desc")
            pickerId: "lipo_backup_retention"; pickerWidth: 100; dropUp: true
            options: ["never", "7d", "30d", "6m"]
            labelFor: (o) => o === "7d" || o === "30d" || o === "6m" ? qsTr("lipo_backup_retention_" + o) : qsTr("lipo_backup_retention_never")
            selection: controller.backupRetention
            onPicked: (o) => controller.backupRetention = o
        }
        LipoLinkRow { screen: panel.screen; objectName: "openBackupsFolder"; symbol: "folder"; text: qsTr("lipo_open_backups"); onActivated: controller.openBackupsFolder() }
        LipoLinkRow { screen: panel.screen; objectName: "viewBackups"; symbol: "arrow.counterclockwise"; text: qsTr("lipo_view_backups"); onActivated: controller.viewBackups() }
    }
}
