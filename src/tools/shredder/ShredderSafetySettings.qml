import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Sorvana.Ui
import Sorvana.Tools.Shredder

Column {
    id: safety
    property Item screen: null // the ShredderView (a component in its own file does not see its ids)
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
            ToggleRow { screen: safety.screen; titleKey: "shredder_risk_preanalysis"; descriptionKey: "shredder_risk_preanalysis_desc"; symbol: "exclamationmark.shield.fill"; setting: AppSettings.shredderRiskPreanalysis }
            ToggleRow { screen: safety.screen; titleKey: "shredder_block_system_volumes"; descriptionKey: "shredder_block_system_volumes_desc"; symbol: "internaldrive.fill"; setting: AppSettings.shredderBlockSystemVolumes }
            ToggleRow { screen: safety.screen; titleKey: "shredder_final_report"; descriptionKey: "shredder_final_report_desc"; symbol: "doc.text.magnifyingglass"; setting: AppSettings.shredderFinalReport }
            ToggleRow { screen: safety.screen; titleKey: "shredder_remove_metadata"; descriptionKey: "shredder_remove_metadata_desc"; symbol: "tag.slash.fill"; setting: AppSettings.shredderRemoveMetadata }
            ToggleRow { screen: safety.screen; titleKey: "shredder_detect_snapshots"; descriptionKey: "shredder_detect_snapshots_desc"; symbol: "clock.arrow.circlepath"; setting: AppSettings.shredderDetectSnapshotsBackups }
            ToggleRow { screen: safety.screen; titleKey: "shredder_post_verification"; descriptionKey: "shredder_post_verification_desc"; symbol: "checkmark.seal.fill"; setting: AppSettings.shredderPostSimulationVerification }
        }
    }

    component ToggleRow: Item {
        property Item screen: null // the ShredderView (a component in its own file does not see its ids)
        id: toggleRow
        property string titleKey
        property string descriptionKey
        property string symbol
        property BoolSetting setting
        width: parent ? parent.width : 0
        implicitHeight: toggleLayout.implicitHeight + 20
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
            ToggleSwitch {
                Layout.leftMargin: 10
                Layout.alignment: Qt.AlignTop
                checked: toggleRow.setting.value === true
                onToggled: toggleRow.setting.value = checked
                Accessible.name: qsTr(toggleRow.titleKey)
            }
        }
    }
}
