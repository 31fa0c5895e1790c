import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui

// The caches cleaner's settings: the minimum log age and the node-modules depth, then five
// switches. Each is stored at once; those that change what a scan looks at (the two dropdowns,
// the system protection and the developer data) also scan again. The controller holds the keys.
Item {
    id: panel
    property QtObject controller: null
    property DropdownHost host: null
    readonly property bool premium: Look.premium
    readonly property color appGreen: Theme.appGreen

    implicitWidth: 380 - 2 * padding
    width: implicitWidth
    readonly property real padding: premium ? 18 : 14
    implicitHeight: Math.max(520 - 2 * padding, content.implicitHeight)

    Column {
        id: content
        width: parent.width
        spacing: 14

        // Header: the screen's symbol in a ring, the title and what the panel is for.
        Row {
            spacing: 10
            Rectangle {
                width: 34; height: 34; radius: 17
                color: panel.premium ? Theme.premiumGreenSurface : panel.appGreen
                border.width: 1
                border.color: Look.alpha(panel.appGreen, 0.22)
                SymbolIcon {
                    anchors.centerIn: parent
                    symbol: "square.stack.3d.up.fill"; size: 16; weight: Font.DemiBold
                    color: panel.premium ? panel.appGreen : "white"
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    text: qsTr("caches_settings_title")
                    color: Theme.primary
                    font.family: Theme.fontFamily; font.pixelSize: Theme.headlineSize; font.weight: Font.DemiBold
                }
                Text {
                    width: panel.width - 44
                    wrapMode: Text.WordWrap
                    text: qsTr("caches_settings_subtitle")
                    color: Theme.secondary
                    font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize
                }
            }
        }

        Column {
            width: parent.width
            spacing: 8

            PickerRow {
                objectName: "logAgeRow"
                pickerId: "idade_logs_settings"
                symbol: "calendar"
                title: qsTr("cache_logs_min_age")
                options: panel.controller ? panel.controller.logAgeOptions : []
                labelFor: (o) => panel.controller ? panel.controller.logAgeLabel(o) : String(o)
                selection: panel.controller ? panel.controller.logAgeSelection : ""
                onPicked: (o) => panel.controller.chooseLogAge(o)
            }
            PickerRow {
                objectName: "nodeDepthRow"
                pickerId: "node_modules_depth_settings"
                symbol: "folder.badge.gearshape"
                title: qsTr("cache_node_modules_depth")
                options: panel.controller ? panel.controller.nodeDepthOptions : []
                labelFor: (o) => panel.controller ? panel.controller.nodeDepthLabel(o) : String(o)
                selection: panel.controller ? panel.controller.nodeDepthSelection : ""
                onPicked: (o) => panel.controller.chooseNodeDepth(o)
            }
            ToggleRow {
                objectName: "startAdvancedRow"
                symbol: "slider.horizontal.3"
                title: qsTr("caches_start_advanced"); detail: qsTr("caches_start_advanced_desc")
                checked: panel.controller ? panel.controller.startInAdvancedMode : false
                onToggled: (on) => panel.controller.startInAdvancedMode = on
            }
            ToggleRow {
                objectName: "strictProtectionRow"
                symbol: "shield.lefthalf.filled"
                title: qsTr("caches_strict_protection"); detail: qsTr("caches_strict_protection_desc")
                checked: panel.controller ? panel.controller.strictSystemProtection : true
                onToggled: (on) => panel.controller.strictSystemProtection = on
            }
            ToggleRow {
                objectName: "forceQuitRow"
                symbol: "xmark.octagon.fill"
                title: qsTr("caches_force_quit"); detail: qsTr("caches_force_quit_desc")
                checked: panel.controller ? panel.controller.forceQuitApps : false
                onToggled: (on) => panel.controller.forceQuitApps = on
            }
            ToggleRow {
                objectName: "ignoreDeveloperRow"
                symbol: "hammer.fill"
                title: qsTr("caches_ignore_developer"); detail: qsTr("caches_ignore_developer_desc")
                checked: panel.controller ? panel.controller.ignoreDeveloper : false
                onToggled: (on) => panel.controller.ignoreDeveloper = on
            }
            ToggleRow {
                objectName: "finalReportRow"
                symbol: "doc.text.magnifyingglass"
                title: qsTr("caches_final_report"); detail: qsTr("caches_final_report_desc")
                checked: panel.controller ? panel.controller.finalReport : true
                onToggled: (on) => panel.controller.finalReport = on
            }
        }
    }

    // A row with a dropdown; its open list lies over the rows below.
    component PickerRow: Rectangle {
        id: prow
        property string pickerId
        property string symbol
        property string title
        property var options: []
        property var labelFor
        property var selection
        signal picked(var option)
        width: parent ? parent.width : 0
        height: Math.max(26, ptitle.implicitHeight) + 20
        radius: 8
        z: panel.host && panel.host.openDropdown === pickerId ? 10000 : 0
        color: panel.premium ? Theme.premiumGreenSurface : Theme.controlBackground
        SymbolIcon {
            id: psym
            x: 10
            width: 24
            anchors.verticalCenter: parent.verticalCenter
            symbol: prow.symbol; size: 16; weight: Font.DemiBold; color: panel.appGreen
        }
        Text {
            id: ptitle
            anchors.left: psym.right; anchors.leftMargin: 10
            anchors.right: picker.left; anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            text: prow.title
            wrapMode: Text.Wrap
            color: Theme.primary
            font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.DemiBold
        }
        PremiumPicker {
            id: picker
            objectName: prow.pickerId
            anchors.right: parent.right; anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            // Wide enough for "Logs +30 days" in this font, which runs wider than a 100-point box.
            width: Math.max(140, fittingWidth)
            verticalPadding: 6
            isOpaque: true
            pickerId: prow.pickerId
            host: panel.host
            options: prow.options
            labelFor: prow.labelFor
            selection: prow.selection
            onPicked: (o) => prow.picked(o)
        }
    }

    // A row with a switch and a description under its title.
    component ToggleRow: Rectangle {
        id: trow
        property string symbol
        property string title
        property string detail
        property bool checked: false
        signal toggled(bool on)
        width: parent ? parent.width : 0
        height: Math.max(ttexts.implicitHeight, 24) + 20
        radius: 8
        clip: true
        color: panel.premium ? Theme.premiumGreenSurface : Theme.controlBackground
        SymbolIcon {
            id: tsym
            x: 10; y: 10
            width: 24
            symbol: trow.symbol; size: 19; weight: Font.DemiBold; color: panel.appGreen
        }
        Column {
            id: ttexts
            anchors.left: tsym.right; anchors.leftMargin: 10
            anchors.right: sw.left; anchors.rightMargin: 10
            y: 10
            spacing: 3
            Text {
                width: parent.width; wrapMode: Text.WordWrap
                text: trow.title; color: Theme.primary
                font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.DemiBold
            }
            Text {
                width: parent.width; wrapMode: Text.WordWrap
                text: trow.detail; color: Theme.secondary
                font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize
            }
        }
        ToggleSwitch {
            id: sw
            objectName: "switch"
            anchors.right: parent.right; anchors.rightMargin: 10
            y: 10
            checked: trow.checked
            onToggled: trow.toggled(checked)
        }
    }
}
