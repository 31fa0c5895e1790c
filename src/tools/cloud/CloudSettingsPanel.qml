import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui

// The cloud-file tool's settings: minimum size, minimum age and mode as dropdowns, the sensitive
// folders, uploaded-only and final-report switches. Each control stores its value at once
// through the manager, which filters the last scan's files again (the final report filters
// nothing). A stored mode that names no option is shown as Safe, as it is filtered.
Column {
    id: panel
    objectName: "cloudSettingsPanel"
    property QtObject manager: null
    property color accent: Theme.appGreen
    readonly property bool premium: Look.premium
    readonly property var settings: manager ? manager.settings : ({})

    width: 395 - (premium ? 36 : 28)
    spacing: 14

    DropdownHost { id: dropdowns }

    Row {
        spacing: 10
        Rectangle {
            width: 34; height: 34; radius: 17
            color: panel.premium ? Theme.premiumGreenSurface : panel.accent
            border.width: 1
            border.color: Look.alpha(panel.accent, 0.22)
            SymbolIcon { anchors.centerIn: parent; symbol: "cloud"; size: 16; weight: Font.DemiBold; color: panel.premium ? panel.accent : "white" }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                text: qsTr("cloud_optimizer_settings_title")
                color: Theme.primary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.headlineSize
                font.weight: Font.DemiBold
            }
            Text {
                width: panel.width - 44
                wrapMode: Text.WordWrap
                text: qsTr("cloud_optimizer_settings_subtitle")
                color: Theme.secondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.captionSize
            }
        }
    }

    Column {
        width: panel.width
        spacing: 8
        PickerRow {
            objectName: "sizeRow"
            pickerId: "cloud_min_size"
            title: qsTr("cloud_optimizer_min_size")
            symbol: "externaldrive.fill"
            z: dropdowns.openDropdown === pickerId ? 1000 : 0
            PremiumPicker {
                objectName: "sizePicker"
                pickerId: "cloud_min_size"
                host: dropdowns
                width: Math.max(100, fittingWidth)
                isOpaque: true
                verticalPadding: 6
                options: [10, 50, 100, 500]
                labelFor: (o) => panel.manager ? panel.manager.sizeOptionLabel(o) : ""
                selection: panel.settings.minimumSizeMB
                onPicked: (o) => panel.manager.setSetting(AppSettings.cloudOptimizerMinimumSizeMB.key, o)
            }
        }
        PickerRow {
            objectName: "ageRow"
            pickerId: "cloud_min_age"
            title: qsTr("cloud_optimizer_min_age")
            symbol: "calendar"
            z: dropdowns.openDropdown === pickerId ? 1000 : 0
            PremiumPicker {
                objectName: "agePicker"
                pickerId: "cloud_min_age"
                host: dropdowns
                width: Math.max(130, fittingWidth)
                isOpaque: true
                verticalPadding: 6
                options: [0, 7, 30, 90, 180]
                labelFor: (o) => panel.manager ? panel.manager.ageOptionLabel(o) : ""
                selection: panel.settings.minimumAgeDays
                onPicked: (o) => panel.manager.setSetting(AppSettings.cloudOptimizerMinimumAgeDays.key, o)
            }
        }
        PickerRow {
            objectName: "modeRow"
            pickerId: "cloud_mode"
            title: qsTr("cloud_optimizer_mode")
            symbol: "shield.lefthalf.filled"
            z: dropdowns.openDropdown === pickerId ? 1000 : 0
            PremiumPicker {
                objectName: "modePicker"
                pickerId: "cloud_mode"
                host: dropdowns
                width: Math.max(115, fittingWidth)
                isOpaque: true
                dropUp: true
                verticalPadding: 6
                options: ["safe", "aggressive"]
                labelFor: (o) => panel.manager ? panel.manager.modeOptionLabel(o) : ""
                selection: panel.settings.modeSelection
                onPicked: (o) => panel.manager.setSetting(AppSettings.cloudOptimizerMode.key, o)
            }
        }
        SwitchRow {
            objectName: "sensitiveRow"
            title: qsTr("cloud_optimizer_ignore_sensitive")
            detail: qsTr("cloud_optimizer_ignore_sensitive_desc")
            symbol: "lock.shield.fill"
            checked: panel.settings.ignoreSensitiveFolders === true
            onToggled: (on) => panel.manager.setSetting(AppSettings.cloudOptimizerIgnoreSensitiveFolders.key, on)
        }
        SwitchRow {
            objectName: "uploadedRow"
            title: qsTr("cloud_optimizer_only_uploaded")
            detail: qsTr("cloud_optimizer_only_uploaded_desc")
            symbol: "checkmark.icloud.fill"
            checked: panel.settings.onlyUploaded === true
            onToggled: (on) => panel.manager.setSetting(AppSettings.cloudOptimizerOnlyUploaded.key, on)
        }
        SwitchRow {
            objectName: "finalReportRow"
            title: qsTr("cloud_optimizer_final_report")
            detail: qsTr("cloud_optimizer_final_report_desc")
            symbol: "doc.text.magnifyingglass"
            checked: panel.settings.finalReport === true
            onToggled: (on) => panel.manager.setSetting(AppSettings.cloudOptimizerFinalReport.key, on)
        }
    }

    component RowBackground: Rectangle {
        radius: 8
        color: panel.premium ? Theme.premiumGreenSurface : Theme.controlBackground
    }

    component PickerRow: Item {
        id: pr
        property string pickerId
        property string title
        property string symbol
        default property alias picker: slot.data
        width: panel.width
        height: 48
        RowBackground { anchors.fill: parent }
        SymbolIcon {
            id: icon
            x: 10
            width: 24
            anchors.verticalCenter: parent.verticalCenter
            symbol: pr.symbol; size: 16; weight: Font.DemiBold; color: panel.accent
        }
        Text {
            anchors.left: icon.right
            anchors.leftMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            text: pr.title
            color: Theme.primary
            font.family: Theme.fontFamily
            font.pixelSize: 13
            font.weight: Font.DemiBold
        }
        Item {
            id: slot
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            width: childrenRect.width
            height: childrenRect.height
        }
    }

    component SwitchRow: Item {
        id: sr
        property string title
        property string detail
        property string symbol
        property bool checked
        signal toggled(bool on)
        width: panel.width
        height: Math.max(texts.height, 24) + 20
        RowBackground { anchors.fill: parent }
        SymbolIcon {
            id: icon
            x: 10
            y: 10
            width: 24
            symbol: sr.symbol; size: 16; weight: Font.DemiBold; color: panel.accent
        }
        Column {
            id: texts
            anchors.left: icon.right
            anchors.leftMargin: 10
            anchors.right: toggle.left
            anchors.rightMargin: 10
            y: 10
            spacing: 3
            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                text: sr.title
                color: Theme.primary
                font.family: Theme.fontFamily
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                text: sr.detail
                color: Theme.secondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.captionSize
            }
        }
        ToggleSwitch {
            id: toggle
            objectName: sr.objectName + "Switch"
            tint: panel.accent
            anchors.right: parent.right
            anchors.rightMargin: 10
            y: 10
            checked: sr.checked
            onToggled: sr.toggled(checked)
        }
    }
}
