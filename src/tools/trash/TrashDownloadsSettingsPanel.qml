import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui

// The settings of the Trash and Downloads cleaner: the two minimum ages, the Trash size limit
// of the background monitor with its switch, and the final report. Every control stores its
// value at once (the manager's `settings` applies the ranges); nothing here starts a scan.
Column {
    id: panel
    // The manager's TrashDownloadsSettings.
    property QtObject settings: null
    readonly property bool premium: Look.premium
    readonly property color appGreen: Theme.appGreen

    width: 410 - 36
    spacing: 16

    // Header: tile, title and what the panel is for.
    Row {
        spacing: 12
        Rectangle {
            width: 42; height: 42; radius: 10
            color: panel.premium ? Theme.premiumGreenRaised : Look.alpha(Theme.secondary, 0.12)
            SymbolIcon { anchors.centerIn: parent; symbol: "trash"; size: 22; weight: Font.Bold; color: panel.appGreen }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                text: qsTr("trash_downloads_title")
                color: Theme.primary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.title3Size
                font.weight: Font.Bold
            }
            Text {
                width: panel.width - 54
                wrapMode: Text.WordWrap
                text: qsTr("trash_downloads_settings_desc")
                color: Theme.secondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.captionSize
            }
        }
    }

    // The settings box.
    Rectangle {
        width: panel.width
        height: rows.height + 24
        radius: 12
        color: panel.premium ? Look.alpha(Theme.premiumGreenSurface, 0.9) : Theme.controlBackground
        Column {
            id: rows
            x: 12; y: 12
            width: parent.width - 24

            SettingRow {
                objectName: "trashAgeRow"
                symbol: "trash"
                title: qsTr("trash_downloads_min_age_trash")
                detail: qsTr("trash_downloads_min_age_trash_desc")
                fieldText: panel.settings ? String(panel.settings.minimumTrashAgeDays) : ""
                unit: qsTr("days")
                validator: IntValidator { bottom: 0; top: 9999 }
                onSubmitted: (text) => panel.settings.submitTrashAge(text)
            }
            Divider {}
            SettingRow {
                objectName: "downloadsAgeRow"
                symbol: "arrow.down.circle"
                title: qsTr("trash_downloads_min_age_downloads")
                detail: qsTr("trash_downloads_min_age_downloads_desc")
                fieldText: panel.settings ? String(panel.settings.minimumDownloadsAgeDays) : ""
                unit: qsTr("days")
                validator: IntValidator { bottom: 0; top: 9999 }
                onSubmitted: (text) => panel.settings.submitDownloadsAge(text)
            }
            Divider {}
            SettingRow {
                objectName: "trashLimitRow"
                symbol: "trash.circle"
                title: qsTr("settings_trash_monitor_limit")
                detail: qsTr("settings_trash_monitor_limit_desc")
                warning: panel.settings && panel.settings.showsBackgroundWarning ? qsTr("settings_trash_monitor_requires_background") : ""
                opacity: panel.settings && !panel.settings.keepInBackground ? 0.6 : 1
                hasSwitch: true
                switchOn: panel.settings ? panel.settings.trashMonitorEnabled : false
                switchEnabled: panel.settings ? panel.settings.monitorSwitchEnabled : false
                onSwitchToggled: (on) => panel.settings.trashMonitorEnabled = on
                fieldText: panel.settings ? panel.settings.trashMonitorLimitText : ""
                fieldEnabled: panel.settings ? panel.settings.limitFieldEnabled : false
                unit: qsTr("GB")
                onSubmitted: (text) => panel.settings.submitLimit(text)
            }
            Divider {}
            // The final report: a larger row with its switch at the end.
            Item {
                width: rows.width
                height: Math.max(reportTexts.height, 24) + 20
                SymbolIcon {
                    id: reportSymbol
                    width: 34
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "doc.text.magnifyingglass"; size: 18; weight: Font.DemiBold; color: panel.appGreen
                }
                Column {
                    id: reportTexts
                    anchors.left: reportSymbol.right; anchors.leftMargin: 14
                    anchors.right: reportSwitch.left; anchors.rightMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 3
                    Text {
                        width: parent.width; wrapMode: Text.WordWrap
                        text: qsTr("tool_final_report"); color: Theme.primary
                        font.family: Theme.fontFamily; font.pixelSize: Theme.headlineSize; font.weight: Font.Bold
                    }
                    Text {
                        width: parent.width; wrapMode: Text.WordWrap
                        text: qsTr("tool_final_report_desc"); color: Theme.secondary
                        font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize
                    }
                }
                ToggleSwitch {
                    id: reportSwitch
                    objectName: "finalReportSwitch"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    checked: panel.settings ? panel.settings.finalReport : true
                    onToggled: panel.settings.finalReport = checked
                }
            }
        }
    }

    Text {
        width: panel.width
        wrapMode: Text.WordWrap
        text: qsTr("trash_downloads_settings_applied")
        color: Theme.secondary
        font.family: Theme.fontFamily
        font.pixelSize: Theme.captionSize
    }

    component Divider: Rectangle { width: parent ? parent.width : 0; height: 1; color: Look.alpha(Theme.secondary, 0.35 * 0.4) }

    // A row with a number field (ages, the limit), optionally led by a switch.
    component SettingRow: Item {
        id: row
        property string symbol
        property string title
        property string detail
        property string warning
        property string fieldText
        property bool fieldEnabled: true
        property string unit
        property var validator: null
        property bool hasSwitch: false
        property bool switchOn: false
        property bool switchEnabled: true
        signal submitted(string text)
        signal switchToggled(bool on)
        width: parent ? parent.width : 300
        height: Math.max(texts.height, 24) + 20

        SymbolIcon {
            id: sym
            width: 24
            anchors.verticalCenter: parent.verticalCenter
            symbol: row.symbol; size: 16; weight: Font.DemiBold; color: Theme.appGreen
        }
        Column {
            id: texts
            anchors.left: sym.right; anchors.leftMargin: 12
            anchors.right: controls.left; anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                width: parent.width; wrapMode: Text.WordWrap
                text: row.title; color: Theme.primary
                font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.DemiBold
            }
            Text {
                width: parent.width; wrapMode: Text.WordWrap; maximumLineCount: 3; elide: Text.ElideRight
                text: row.detail; color: Theme.secondary
                font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize
            }
            Text {
                visible: row.warning.length > 0
                width: parent.width; wrapMode: Text.WordWrap
                text: row.warning; color: Theme.orange
                font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize - 1
            }
        }
        Row {
            id: controls
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            ToggleSwitch {
                visible: row.hasSwitch
                anchors.verticalCenter: parent.verticalCenter
                checked: row.switchOn
                enabled: row.switchEnabled
                onToggled: row.switchToggled(checked)
            }
            Basic.TextField {
                id: field
                width: 54
                anchors.verticalCenter: parent.verticalCenter
                enabled: row.fieldEnabled
                opacity: enabled ? 1 : 0.5
                horizontalAlignment: TextInput.AlignRight
                text: row.fieldText
                validator: row.validator
                color: Theme.primary
                font.family: Theme.fontFamily
                font.pixelSize: 13
                topPadding: 3; bottomPadding: 3; leftPadding: 6; rightPadding: 6
                background: Rectangle {
                    radius: 5
                    color: Look.premium ? Theme.premiumGreenBase : Theme.windowBackground
                    border.width: 1
                    border.color: field.activeFocus ? Theme.appGreen : Look.alpha(Theme.secondary, 0.35)
                }
                onEditingFinished: {
                    row.submitted(text)
                    // Refused text goes back to the stored value.
                    text = Qt.binding(() => row.fieldText)
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: row.unit; color: Theme.secondary
                font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize
            }
        }
    }
}
