import QtQuick
import QtQuick.Controls
import Sorvana.Core
import Sorvana.Ui

// The settings popover of the privacy screen: the default mode and the five switches (the four
// families the next scan includes, and the final report).
Column {
    id: root
    property color accent: Theme.appGreen
    property bool premium: true
    property var defaultMode: null
    property var includeSafari: null
    // The WebKit browsers this machine has ("GNOME Web"); without one the switch is not shown.
    property string webkitBrowsers: ""
    property var includeChromium: null
    property var includeFirefox: null
    property var includeMessengers: null
    property var finalReport: null
    readonly property color rowFill: premium ? Theme.premiumGreenSurface : Look.alpha(Theme.secondary, 0.08)

    function modeLabel(option) {
        return option === "safe" ? qsTr("privacy_mode_safe") : option === "balanced" ? qsTr("privacy_mode_balanced")
            : option === "maximum" ? qsTr("privacy_mode_maximum") : String(option)
    }
    spacing: 8
    width: 398

    DropdownHost { id: dropdowns }

    Row {
        spacing: 10
        Rectangle {
            width: 34; height: 34; radius: 17
            color: root.premium ? Theme.premiumGreenSurface : root.accent
            border.width: 1; border.color: Look.alpha(root.accent, 0.22)
            SymbolIcon { anchors.centerIn: parent; symbol: "lock.shield"; size: 16; weight: Font.DemiBold; color: root.premium ? root.accent : "white" }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text { text: qsTr("privacy_settings_title"); color: Theme.primary; font { family: Theme.fontFamily; pixelSize: Theme.bodySize; weight: Font.DemiBold } }
            Text { text: qsTr("privacy_settings_subtitle"); color: Theme.secondary; font { family: Theme.fontFamily; pixelSize: Theme.captionSize } }
        }
    }

    Rectangle {
        objectName: "defaultModeRow"
        width: root.width
        height: 52
        radius: 8
        z: dropdowns.openDropdown === "privacy_default_mode" ? 1000 : 0
        color: root.premium ? Theme.premiumGreenSurface : Theme.controlBackground
        Row {
            anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
            spacing: 10
            SymbolIcon { anchors.verticalCenter: parent.verticalCenter; width: 24; symbol: "slider.horizontal.3"; size: 16; weight: Font.DemiBold; color: root.accent }
            Text { anchors.verticalCenter: parent.verticalCenter; text: qsTr("privacy_start_depth"); color: Theme.primary; font { family: Theme.fontFamily; pixelSize: 13; weight: Font.DemiBold } }
        }
        PremiumPicker {
            anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
            width: Math.max(140, fittingWidth)
            pickerId: "privacy_default_mode"
            selection: root.defaultMode ? root.defaultMode.value : "safe"
            options: ["safe", "balanced", "maximum"]
            labelFor: root.modeLabel
            host: dropdowns
            isOpaque: true
            onPicked: (option) => { if (root.defaultMode) root.defaultMode.value = option }
        }
    }

    Repeater {
        model: (root.webkitBrowsers !== ""
                ? [{ title: Strings.format(qsTr("privacy_include_webkit_format"), [root.webkitBrowsers]), desc: qsTr("privacy_include_safari_desc"),
                     setting: root.includeSafari, symbol: "safari" }]
                : []).concat([
            { title: qsTr("privacy_include_chromium"), desc: qsTr("privacy_include_chromium_desc"), setting: root.includeChromium, symbol: "globe" },
            { title: qsTr("privacy_include_firefox"), desc: qsTr("privacy_include_firefox_desc"), setting: root.includeFirefox, symbol: "flame" },
            { title: qsTr("privacy_include_messengers"), desc: qsTr("privacy_include_messengers_desc"), setting: root.includeMessengers, symbol: "message.fill" },
            { title: qsTr("privacy_final_report"), desc: qsTr("privacy_final_report_desc"), setting: root.finalReport, symbol: "doc.text.magnifyingglass" }
        ])
        delegate: Rectangle {
            id: switchRow
            required property var modelData
            width: root.width
            height: Math.max(texts.implicitHeight, 24) + 24
            radius: 10
            color: root.rowFill
            Row {
                anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                spacing: 12
                SymbolIcon { anchors.verticalCenter: parent.verticalCenter; width: 28; symbol: switchRow.modelData.symbol; size: 18; weight: Font.DemiBold; color: root.accent }
                Column {
                    id: texts
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 3
                    width: switchRow.width - 12 - 28 - 12 - toggle.width - 24
                    Text { width: parent.width; elide: Text.ElideRight; text: switchRow.modelData.title; color: Theme.primary; font { family: Theme.fontFamily; pixelSize: 13; weight: Font.DemiBold } }
                    Text { width: parent.width; wrapMode: Text.WordWrap; maximumLineCount: 2; elide: Text.ElideRight; text: switchRow.modelData.desc; color: Theme.secondary; font { family: Theme.fontFamily; pixelSize: Theme.captionSize } }
                }
            }
            ToggleSwitch {
                id: toggle
                anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                checked: switchRow.modelData.setting ? switchRow.modelData.setting.value : true
                tint: root.accent
                onToggled: if (switchRow.modelData.setting) switchRow.modelData.setting.value = checked
            }
        }
    }
}
