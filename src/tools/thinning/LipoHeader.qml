import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui

// The screen's header: icon, title and the settings gear, then the depth buttons, the filter menu
// and the search.
ColumnLayout {
    property Item screen: null
    property QtObject controller: null
    property Component settingsButton: null
    Layout.fillWidth: true
    Layout.topMargin: 22
    Layout.leftMargin: 30
    Layout.rightMargin: 30
    Layout.bottomMargin: 16
    spacing: 16
    z: 20
    // It fades in and rises by 20 points as the screen arrives.
    opacity: screen.isVisible ? 1 : 0
    Behavior on opacity { enabled: Look.animate; NumberAnimation { duration: 500; easing.type: Easing.OutQuad } }
    transform: Translate { y: screen.isVisible ? 0 : 20; Behavior on y { enabled: Look.animate; NumberAnimation { duration: 500; easing.type: Easing.OutQuad } } }
    RowLayout {
        Layout.fillWidth: true
        spacing: 16
        Item {
            objectName: "headerIcon"
            Layout.preferredWidth: 52
            Layout.preferredHeight: 52
            SymbolIcon {
                anchors.centerIn: parent
                symbol: "scissors"; size: 48; color: screen.appGreen
                layer.enabled: screen.premium
                layer.effect: PremiumGlow { glowColor: screen.appGreen; active: screen.premium; glowRadius: 13; glowOpacity: 0.5 }
            }
            PressArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: controller.forceIntro = true
                hoverEnabled: true
                Basic.ToolTip.visible: containsMouse
                Basic.ToolTip.delay: 800
                Basic.ToolTip.text: qsTr("lipo_intro_help")
            }
        }
        ColumnLayout {
            spacing: 4
            Text { text: qsTr("lipo_title"); color: Theme.primary; font.family: Theme.roundedFontFamily; font.pixelSize: Theme.largeTitleSize; font.bold: true }
            Text { text: qsTr("lipo_subtitle"); color: Theme.secondary; font.family: Theme.roundedFontFamily; font.pixelSize: Theme.subheadlineSize }
        }
        Item { Layout.fillWidth: true }
        // Scan again and the settings; they grow in a moment after the screen arrives.
        Row {
            objectName: "headerButtons"
            visible: screen.manager !== null && !screen.manager.isScanning
            spacing: 8
            opacity: screen.isVisible ? 1 : 0
            scale: screen.isVisible ? 1 : 0.01
            Behavior on opacity { enabled: Look.animate; SequentialAnimation { PauseAnimation { duration: 100 } Spring { response: 0.5; dampingFraction: 0.7 } } }
            Behavior on scale { enabled: Look.animate; SequentialAnimation { PauseAnimation { duration: 100 } Spring { response: 0.5; dampingFraction: 0.7 } } }
            // A scan waiting in the queue is already asked for; during a run the list is the run's.
            ToolHeaderButton {
                objectName: "rescanButton"
                visible: !controller.isQueued
                enabled: !(screen.manager !== null && screen.manager.isOptimizing)
                opacity: enabled ? 1 : 0.45
                symbol: "arrow.triangle.2.circlepath"
                tip: qsTr("lipo_rescan_help")
                onClicked: controller.rescan()
            }
            Loader { sourceComponent: settingsButton }
        }
    }
    // Depth buttons, filter menu and search.
    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 4
        Layout.bottomMargin: 4
        spacing: 10
        visible: screen.manager !== null && !screen.manager.isScanning
        z: screen.filterDropdownOpen ? 1000 : 0
        Row {
            spacing: 4
            Repeater {
                model: [{ d: "safe", c: Qt.rgba(0.12, 0.65, 0.25, 1) }, { d: "complete", c: Qt.rgba(0.85, 0.4, 0, 1) },
                        { d: "deep", c: Qt.rgba(0.78, 0.12, 0.1, 1) }]
                delegate: Rectangle {
                    id: depthButton
                    objectName: "depth_" + modelData.d
                    readonly property bool selected: controller.selectedScanDepth === modelData.d
                    width: 66; height: 30; radius: 6
                    color: selected ? modelData.c : "transparent"
                    border.width: 1.5
                    border.color: Look.alpha(modelData.c, selected ? 0 : 0.65)
                    readonly property bool lifted: depthHover.hovered && !selected
                    readonly property bool glowing: screen.premium && selected
                    scale: lifted ? 1.035 : 1.0
                    Behavior on scale { enabled: Look.animate; Spring { response: 0.3; dampingFraction: 0.82 } }
                    // Under the pointer it casts a shadow of its colour; selected, it glows in the
                    // premium look (the two never hold together).
                    layer.enabled: true
                    layer.effect: Shadow {
                        shadowColor: depthButton.lifted ? Look.alpha(modelData.c, 0.3) : Look.glowColor(modelData.c, depthButton.glowing, 0.25)
                        shadowRadius: depthButton.lifted ? 9 : Look.glowRadius(depthButton.glowing, 10)
                        offsetY: depthButton.lifted ? 3 : 0
                        Behavior on shadowRadius { enabled: Look.animate; Spring { response: 0.3; dampingFraction: 0.82 } }
                        Behavior on offsetY { enabled: Look.animate; Spring { response: 0.3; dampingFraction: 0.82 } }
                    }
                    // A caption longer than the button ("Vollständig") shrinks to fit inside its border.
                    Text {
                        objectName: "depthCaption"
                        anchors.centerIn: parent
                        width: parent.width - 8
                        horizontalAlignment: Text.AlignHCenter
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 8
                        text: qsTr("scan_" + modelData.d)
                        color: parent.selected ? "white" : modelData.c
                        font.family: Theme.fontFamily; font.pixelSize: 11; font.weight: Font.DemiBold
                    }
                    HoverHandler { id: depthHover; cursorShape: Qt.PointingHandCursor }
                    PressArea { anchors.fill: parent; onClicked: controller.selectScanDepth(modelData.d) }
                    Basic.ToolTip.visible: depthHover.hovered
                    Basic.ToolTip.delay: 600
                    readonly property string tip: controller.depthTooltips[modelData.d] || ""
                    Basic.ToolTip.text: tip
                }
            }
        }
        // Filter menu
        Item {
            id: filterMenu
            Layout.preferredWidth: 120
            Layout.preferredHeight: 34
            z: screen.filterDropdownOpen ? 1001 : 0
            Rectangle {
                id: filterButton
                objectName: "filterButton"
                width: filterRow.implicitWidth + 24; height: 30; radius: 6
                color: screen.premium ? screen.surface : Theme.controlBackground
                border.width: 1
                border.color: screen.filterDropdownOpen ? Look.alpha(screen.appGreen, 0.38) : Look.alpha(Theme.secondary, 0.14)
                Row {
                    id: filterRow
                    anchors.centerIn: parent
                    spacing: 8
                    SymbolIcon { symbol: "line.3.horizontal.decrease.circle"; size: 13; color: Theme.primary; anchors.verticalCenter: parent.verticalCenter }
                    Text { text: controller.filterButtonTitle; color: Theme.primary; font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.DemiBold }
                    SymbolIcon { symbol: screen.filterDropdownOpen ? "chevron.up" : "chevron.down"; size: Theme.captionSize; color: Theme.secondary; anchors.verticalCenter: parent.verticalCenter }
                }
                PressArea { anchors.fill: parent; onClicked: screen.filterDropdownOpen = !screen.filterDropdownOpen }
            }
            Rectangle {
                objectName: "filterList"
                // It fades in and out as the button opens and closes it; once closed it takes no
                // clicks while it fades.
                visible: screen.filterDropdownOpen || opacity > 0
                enabled: screen.filterDropdownOpen
                opacity: screen.filterDropdownOpen ? 1 : 0
                Behavior on opacity { enabled: Look.animate; Spring { response: 0.33; dampingFraction: 0.88 } }
                layer.enabled: true
                layer.effect: Shadow { shadowColor: Qt.rgba(0, 0, 0, 0.28); shadowRadius: 12; offsetY: 6 }
                y: 34
                width: 170
                height: filterColumn.implicitHeight + 10
                radius: 9
                color: screen.premium ? screen.raised : Theme.windowBackground
                border.width: 1
                border.color: Qt.rgba(1, 1, 1, 0.1)
                Column {
                    id: filterColumn
                    x: 5; y: 5
                    width: parent.width - 10
                    spacing: 2
                    Repeater {
                        model: controller.filterChoices
                        delegate: Rectangle {
                            objectName: "filter_" + modelData.f
                            readonly property bool selected: controller.selectedFilters.indexOf(modelData.f) >= 0
                            width: parent.width; height: 30; radius: 5
                            color: itemHover.hovered ? Look.alpha(Theme.secondary, 0.1) : "transparent"
                            scale: itemHover.hovered ? 1.02 : 1
                            Behavior on scale { enabled: Look.animate; NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }
                            Behavior on color { enabled: Look.animate; ColorAnimation { duration: 120; easing.type: Easing.OutQuad } }
                            RowLayout {
                                anchors.fill: parent
                                anchors.leftMargin: 10
                                anchors.rightMargin: 10
                                spacing: 8
                                Text {
                                    text: qsTr(modelData.k)
                                    color: parent.parent.selected ? Theme.primary : Theme.secondary
                                    font.family: Theme.fontFamily; font.pixelSize: 13
                                    font.weight: parent.parent.selected ? Font.Medium : Font.Normal
                                }
                                Item { Layout.fillWidth: true }
                                SymbolIcon { visible: parent.parent.selected; symbol: "checkmark"; size: 10; weight: Font.Bold; color: screen.appGreen }
                            }
                            HoverHandler { id: itemHover }
                            PressArea { anchors.fill: parent; onClicked: controller.toggleFilter(modelData.f) }
                        }
                    }
                }
            }
        }
        // Search
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 30
            radius: 6
            color: screen.premium ? Qt.rgba(20 / 255, 30 / 255, 25 / 255, 0.88) : Look.alpha(Theme.controlBackground, 0.5)
            border.width: 1
            border.color: Look.alpha(Theme.secondary, 0.1)
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                SymbolIcon { symbol: "magnifyingglass"; size: 13; color: Theme.secondary }
                TextInput {
                    id: searchInput
                    objectName: "searchField"
                    Layout.fillWidth: true
                    text: controller.searchText
                    color: Theme.primary
                    font.family: Theme.fontFamily; font.pixelSize: 13
                    clip: true
                    onTextEdited: controller.searchText = text
                    Text {
                        visible: searchInput.text.length === 0
                        text: qsTr("search_by_name")
                        color: Theme.tertiary
                        font: searchInput.font
                    }
                }
                SymbolIcon {
                    visible: controller.searchText.length > 0
                    symbol: "xmark.circle.fill"; size: 13; color: Theme.secondary
                    PressArea { anchors.fill: parent; anchors.margins: -4; onClicked: controller.searchText = "" }
                }
            }
        }
    }
    ToolHeaderDivider { Layout.fillWidth: true; Layout.preferredHeight: 1; accent: screen.appGreen; plainColor: Look.alpha(Theme.secondary, 0.3) }
}
