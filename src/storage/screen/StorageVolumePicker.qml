import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Sorvana.Ui
import Sorvana.Storage

// The storage screen's row of volume chips.
Flickable {
    id: picker
    // The storage screen this part belongs to: its colours, view state and model.
    property Item view: null
    readonly property StorageScreenState screen: view ? view.screen : null
    objectName: "volumePicker"
    implicitHeight: chipRow.height + 4 + (screen.chipsScroll ? 10 : 0)
    contentWidth: Math.max(width, chipRow.width + 4)
    contentHeight: chipRow.height + 4
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    Basic.ScrollBar.horizontal: Basic.ScrollBar { policy: screen.chipsScroll ? Basic.ScrollBar.AsNeeded : Basic.ScrollBar.AlwaysOff }
    // A newly selected chip that stands outside the row's view is scrolled into it.
    property string revealedKey: ""
    function revealSelected() {
        for (let i = 0; i < chipRepeater.count; ++i) {
            const chip = chipRepeater.itemAt(i)
            if (!chip || !chip.selected)
                continue
            if (chip.key === revealedKey)
                return
            revealedKey = chip.key
            const left = chipRow.x + chip.x
            const right = left + chip.width
            if (left < contentX)
                contentX = Math.max(0, left - 2)
            else if (right > contentX + width)
                contentX = Math.max(0, Math.min(contentWidth - width, right - width + 2))
            return
        }
    }
    Connections {
        target: screen.chips
        function onDataChanged() { Qt.callLater(picker.revealSelected) }
        function onModelReset() { picker.revealedKey = ""; Qt.callLater(picker.revealSelected) }
    }
    Component.onCompleted: Qt.callLater(revealSelected)
    Row {
        id: chipRow
        objectName: "chipRow"
        // One volume stands in the middle; more start at the leading edge.
        x: screen.chips.count < 2 ? Math.max(2, (picker.width - width) / 2) : 2
        y: 2
        spacing: 12
        Repeater {
            id: chipRepeater
            model: screen.chips
            delegate: VolumeChip {}
        }
    }

    component VolumeChip: Item {
        id: chip
        required property string key
        required property string name
        required property string locationLabel
        required property string connection
        required property string fileSystem
        required property bool selected
        required property bool compact
        required property string accent
        required property string symbol
        required property real usedFraction
        required property bool barWarns
        required property string usedText
        required property string freeText
        required property string temperatureText
        required property string temperatureTone
        required property string temperatureTooltip
        required property bool hovered
        required property string help

        objectName: "chip_" + key
        readonly property real pad: compact ? 10 : 14
        readonly property real gap: compact ? 10 : 15
        readonly property real iconSide: compact ? 48 : 66
        readonly property color tint: view.toneColor(accent)
        enabled: !screen.isWorking
        width: compact ? 250 : 330
        height: Math.max(compact ? 92 : 132, chipColumn.implicitHeight + 2 * pad)

        Rectangle {
            anchors.fill: parent
            radius: 10
            color: !view.premium ? Theme.controlBackground
                : Look.alpha(view.surface, chip.selected ? (chip.compact ? 0.78 : 0.98) : (chip.compact ? 0.48 : 0.65))
            border.width: chip.selected ? 2.5 : 1
            border.color: chip.selected ? Look.alpha(chip.tint, 0.85)
                : chip.hovered && Look.transitions ? Qt.rgba(0.15, 0.75, 0.3, 0.5) : Look.alpha(Theme.secondary, 0.12)
            Behavior on border.color { enabled: Look.animate; ColorAnimation { duration: 120; easing.type: Easing.InOutQuad } }
            layer.enabled: view.premium && chip.selected
            layer.effect: PremiumGlow { glowColor: chip.tint; active: view.premium && chip.selected; glowRadius: 10; glowOpacity: 0.25 }
        }
        ColumnLayout {
            id: chipColumn
            x: chip.pad
            y: chip.pad
            width: chip.width - 2 * chip.pad
            spacing: chip.gap
            RowLayout {
                Layout.fillWidth: true
                spacing: chip.gap
                Rectangle {
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: chip.iconSide
                    Layout.preferredHeight: chip.iconSide
                    radius: 13
                    color: Look.alpha(chip.tint, chip.selected ? 0.18 : 0.1)
                    SymbolIcon { anchors.centerIn: parent; symbol: chip.symbol; size: chip.compact ? 25 : 36; weight: Font.DemiBold; color: chip.tint }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: 2
                    readonly property int detailSize: chip.compact ? 11 : 13
                    Text {
                        Layout.fillWidth: true
                        text: chip.name
                        color: Theme.primary
                        font.family: Theme.fontFamily; font.pixelSize: chip.compact ? 14 : 18; font.weight: Font.DemiBold
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: Math.round((chip.compact ? 14 : 18) * 0.85)
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    Text { Layout.fillWidth: true; text: chip.locationLabel; color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: parent.detailSize; elide: Text.ElideRight }
                    Text { Layout.fillWidth: true; visible: chip.connection !== ""; text: chip.connection; color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: parent.detailSize; elide: Text.ElideRight }
                    Text { Layout.fillWidth: true; text: chip.fileSystem; color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: parent.detailSize; elide: Text.ElideRight }
                }
                ColumnLayout {
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredHeight: chip.iconSide
                    spacing: 0
                    SymbolIcon {
                        objectName: "selectionMark"
                        Layout.alignment: Qt.AlignRight
                        symbol: chip.selected ? "checkmark.circle.fill" : "circle"
                        size: chip.compact ? 14 : 18
                        weight: Font.DemiBold
                        color: chip.selected ? chip.tint : Look.alpha(Theme.secondary, 0.45)
                    }
                    Item { Layout.fillHeight: true }
                    Row {
                        objectName: "chipTemperature"
                        Layout.alignment: Qt.AlignRight
                        visible: chip.temperatureText !== ""
                        spacing: 3
                        readonly property color tint: view.toneColor(chip.temperatureTone)
                        SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "thermometer.medium"; size: 13; weight: Font.DemiBold; color: parent.tint }
                        Text { text: chip.temperatureText; color: parent.tint; font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.DemiBold }
                        HoverHandler { id: temperatureHover }
                        Basic.ToolTip.visible: temperatureHover.hovered
                        Basic.ToolTip.text: chip.temperatureTooltip
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6
                Rectangle {
                    objectName: "chipBar"
                    Layout.fillWidth: true
                    implicitHeight: 5
                    radius: 2.5
                    color: Look.alpha(Theme.secondary, 0.2)
                    readonly property color fill: chip.barWarns ? view.appOrange : chip.tint
                    Rectangle { width: parent.width * chip.usedFraction; height: parent.height; radius: parent.radius; color: parent.fill }
                }
                RowLayout {
                    Layout.fillWidth: true
                    Text { text: chip.usedText; color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: chip.compact ? 11 : 12; font.weight: Font.Medium }
                    Item { Layout.fillWidth: true }
                    Text { text: chip.freeText; color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: chip.compact ? 11 : 12; font.weight: Font.Medium }
                }
            }
        }
        HoverHandler {
            id: chipHover
            cursorShape: Qt.PointingHandCursor
            onHoveredChanged: screen.hoverChip(chip.key, hovered)
        }
        PressArea { anchors.fill: parent; onClicked: screen.selectVolume(chip.key) }
        Basic.ToolTip.visible: chipHover.hovered
        Basic.ToolTip.delay: 800
        Basic.ToolTip.text: help
    }
}
