import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Sorvana.Ui
import Sorvana.Storage

// The storage screen's volume card: the health badge, the title and its badges, the benchmark and
// leaderboard buttons, capacity, longevity, telemetry, the saved benchmark and the warnings.
StorageCard {
    id: part
    readonly property StorageScreenState screen: view ? view.screen : null
    objectName: "volumeCard"
    spacing: 18
    // Health row.
    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        StorageCardHeader { view: part.view; icon: "heart.text.square"; title: qsTr("storage_health_capacity") }
        Item { Layout.fillWidth: true }
        // A layout, not a positioner: the text arrives after the card is laid out, and a
        // Row's later growth left its text running past the card's edge.
        RowLayout {
            objectName: "smartBadge"
            readonly property var badge: view.card.smart || ({})
            readonly property color tint: view.toneColor(badge.tone)
            spacing: 6
            SymbolIcon { symbol: parent.badge.symbol || ""; color: parent.tint; size: 13; weight: Font.DemiBold }
            Text { objectName: "smartBadgeText"; text: parent.badge.text || ""; color: parent.tint; font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.DemiBold }
            HoverHandler { id: smartHover }
            Basic.ToolTip.visible: smartHover.hovered && (badge.tooltip || "") !== ""
            Basic.ToolTip.text: badge.tooltip || ""
        }
    }
    // Title row.
    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8
            Text { Layout.fillWidth: true; text: view.card.title || ""; font.family: Theme.fontFamily; font.pixelSize: Theme.title2Size; font.bold: true; color: Theme.primary; elide: Text.ElideRight }
            Flow {
                objectName: "badgeRow"
                Layout.fillWidth: true
                spacing: 14
                Repeater {
                    model: view.card.badges || []
                    delegate: Row {
                        required property var modelData
                        spacing: 5
                        readonly property color tint: modelData.accent ? view.appGreen : Theme.secondary
                        SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: modelData.symbol; color: parent.tint; size: 13.5; weight: Font.Medium }
                        Text { text: modelData.text; color: parent.tint; font.family: Theme.fontFamily; font.pixelSize: 14; font.weight: Font.Medium }
                    }
                }
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignVCenter
            spacing: 8
            StorageToolButton {
                id: benchButton
                objectName: "benchmarkButton"
                color: view.appBlue
                enabled: view.card.benchmarkEnabled === true
                help: qsTr("storage_benchmark_button_help")
                text: view.card.isBenchmarking === true ? view.card.testingText : view.card.benchmarkTitle || ""
                onClicked: screen.requestConfirmation("benchmark")
                contentItem: Row {
                    spacing: 6
                    readonly property color ink: benchButton.enabled ? "white" : Look.alpha(Theme.secondary, 0.6)
                    PremiumLoadingSpinner {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: view.card.isBenchmarking === true
                        size: 12; lineWidth: 1.6; tint: parent.ink; isAnimating: visible
                    }
                    SymbolIcon { anchors.verticalCenter: parent.verticalCenter; visible: view.card.isBenchmarking !== true; symbol: "speedometer"; size: 13; color: parent.ink }
                    Text {
                        text: benchButton.text
                        opacity: view.card.isBenchmarking === true ? view.testingTextOpacity : 1
                        color: parent.ink; font: benchButton.font
                    }
                }
            }
            StorageToolButton {
                id: boardButton
                objectName: "leaderboardButton"
                color: view.appGreen
                enabled: view.card.leaderboardEnabled === true
                help: qsTr("storage_benchmark_leaderboard_button_help")
                text: view.card.leaderboardTitle || ""
                onClicked: screen.openLeaderboard()
                contentItem: Row {
                    spacing: 5
                    readonly property color ink: boardButton.enabled ? "white" : Look.alpha(Theme.secondary, 0.6)
                    SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "trophy.fill"; size: 13; color: parent.ink }
                    Text { text: boardButton.text; color: parent.ink; font: boardButton.font }
                }
            }
        }
    }
    // Capacity.
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 8
        Item {
            id: bar
            objectName: "capacityBar"
            Layout.fillWidth: true
            implicitHeight: 12
            readonly property var segments: (view.card.segments || []).filter(s => s.fraction > 0)
            Row {
                spacing: 2
                layer.enabled: true
                layer.effect: RoundedMask { cornerRadius: 6 }
                Repeater {
                    model: bar.segments
                    delegate: Rectangle {
                        required property var modelData
                        width: Math.max(1, modelData.fraction * (bar.width - 2 * (bar.segments.length - 1)))
                        height: 12
                        color: modelData.kind === "data" ? Look.alpha(view.appBlue, 0.85)
                            : modelData.kind === "purgeable" ? Look.alpha(view.appOrange, 0.85)
                            : modelData.kind === "reserved" ? Look.alpha(Theme.secondary, 0.55) : Look.alpha(Theme.secondary, 0.2)
                        HoverHandler { id: segmentHover }
                        Basic.ToolTip.visible: segmentHover.hovered
                        Basic.ToolTip.text: modelData.tooltip
                    }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Row {
                spacing: 12
                Legend { dot: Look.alpha(view.appBlue, 0.85); label: qsTr("storage_data") }
                Legend { visible: view.card.showsPurgeable === true; dot: Look.alpha(view.appOrange, 0.85); label: qsTr("storage_purgeable"); tooltip: qsTr("storage_purgeable_hint") }
                Legend { visible: view.card.showsReserved === true; dot: Look.alpha(Theme.secondary, 0.55); label: qsTr("storage_reserved"); tooltip: qsTr("storage_reserved_hint") }
                Legend { dot: Look.alpha(Theme.secondary, 0.5); label: qsTr("free") }
            }
            Item { Layout.fillWidth: true }
            Text { text: view.card.freeOfTotal || ""; color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: Theme.subheadlineSize }
        }
    }
    // Longevity.
    RowLayout {
        objectName: "longevityRow"
        visible: (view.card.longevity || "") !== ""
        spacing: 6
        SymbolIcon { symbol: "hourglass.badge.plus"; size: 13; weight: Font.DemiBold; color: view.appGreen }
        Text { text: view.card.longevity || ""; color: view.appGreen; font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.DemiBold }
        HelpButton { objectName: "longevityHelp"; title: qsTr("storage_health_longevity_info_title"); description: qsTr("storage_health_longevity_info_desc") }
    }
    // Telemetry.
    StorageExpandableSection {
        view: part.view
        objectName: "telemetryPanel"
        Layout.fillWidth: true
        visible: view.card.showsTelemetry === true
        title: qsTr("storage_hardware_telemetry_title")
        expanded: view.isTelemetryExpanded
        onToggled: view.isTelemetryExpanded = !view.isTelemetryExpanded
        GridLayout {
            Layout.fillWidth: true
            columns: 4; columnSpacing: 8; rowSpacing: 8
            Repeater {
                model: view.card.telemetry || []
                delegate: Rectangle {
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.preferredWidth: 10
                    implicitHeight: cellRow.implicitHeight + 12
                    radius: 6
                    color: Look.alpha(Theme.controlBackground, 0.5)
                    RowLayout {
                        id: cellRow
                        x: 8; y: 6; width: parent.width - 16
                        spacing: 8
                        SymbolIcon { Layout.preferredWidth: 18; symbol: modelData.symbol; size: 14; color: view.toneColor(modelData.tone) }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 1
                            Text { Layout.fillWidth: true; text: modelData.title; font.family: Theme.fontFamily; font.pixelSize: 10; font.weight: Font.Medium; color: Theme.secondary; elide: Text.ElideRight }
                            Text { Layout.fillWidth: true; text: modelData.value; font.family: Theme.fontFamily; font.pixelSize: 12; font.bold: true; color: Theme.primary; elide: Text.ElideRight }
                        }
                    }
                    HoverHandler { id: cellHover }
                    Basic.ToolTip.visible: cellHover.hovered
                    Basic.ToolTip.text: modelData.tooltip
                }
            }
        }
    }
    StorageSpeedSection { view: part.view; Layout.fillWidth: true; visible: screen.displayedResult.volumeID !== undefined }
    StorageWarning { view: part.view; objectName: "nearlyFullWarning"; visible: view.card.nearlyFull === true; text: qsTr("storage_nearly_full_warning") }
    StorageWarning { view: part.view; objectName: "smartWarning"; visible: text !== ""; text: view.card.smartWarning || "" }
    Text {
        Layout.fillWidth: true
        visible: view.card.auxiliaryHint === true
        text: qsTr("storage_auxiliary_volume_hint")
        color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize; wrapMode: Text.Wrap
    }

    component Legend: Row {
        property color dot
        property string label
        property string tooltip
        spacing: 4
        Rectangle { width: 8; height: 8; radius: 4; color: parent.dot; anchors.verticalCenter: parent.verticalCenter }
        Text { text: parent.label; color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: 11 }
        HoverHandler { id: legendHover }
        Basic.ToolTip.visible: legendHover.hovered && tooltip !== ""
        Basic.ToolTip.text: tooltip
    }

    component HelpButton: SymbolIcon {
        id: help
        property string title
        property string description
        property bool isShowingPopover: false
        symbol: "questionmark.circle"
        size: 13
        weight: Font.Medium
        color: helpHover.hovered ? view.appGreen : Theme.secondary
        scale: helpHover.hovered && Look.transitions ? 1.18 : 1.0
        Behavior on scale { enabled: Look.animate; Spring { response: 0.22; dampingFraction: 0.8 } }
        HoverHandler { id: helpHover; cursorShape: Qt.PointingHandCursor }
        PressArea { anchors.fill: parent; anchors.margins: -4; onClicked: help.isShowingPopover = !help.isShowingPopover }
        Basic.ToolTip.visible: helpHover.hovered && !help.isShowingPopover
        Basic.ToolTip.delay: 800
        Basic.ToolTip.text: description
        TransitionAwarePopup {
            objectName: "helpPopover"
            y: help.height + 6
            x: -width / 2
            width: 290
            padding: 14
            visible: help.isShowingPopover
            onClosed: help.isShowingPopover = false
            closePolicy: Basic.Popup.CloseOnEscape | Basic.Popup.CloseOnPressOutside
            background: Rectangle { radius: 10; color: view.surface }
            contentItem: ColumnLayout {
                spacing: 10
                RowLayout {
                    spacing: 8
                    SymbolIcon { symbol: "info.circle.fill"; size: 15; weight: Font.DemiBold; color: view.appGreen }
                    Text { Layout.fillWidth: true; text: help.title; color: view.appGreen; font.family: Theme.fontFamily; font.pixelSize: Theme.headlineSize; font.weight: Font.DemiBold; wrapMode: Text.WordWrap }
                }
                Text { Layout.fillWidth: true; text: help.description; color: Qt.rgba(1, 1, 1, 0.88); font.family: Theme.fontFamily; font.pixelSize: Theme.subheadlineSize; lineHeight: 1.15; wrapMode: Text.WordWrap }
            }
        }
    }
}
