import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui

// One finished clean-up in the metrics screen's history: the tool's symbol, its name, when it
// ran and what it achieved. The whole row opens the report.
Item {
    id: row
    property var entry: ({})   // one entry of MetricsScreenState.historyRows
    property string appVisual: "premium"
    property bool enableTransitions: true
    signal selected()

    readonly property bool premium: appVisual === "premium"
    readonly property bool isHovered: area.containsMouse
    readonly property color appGreen: Qt.rgba(0.12, 0.65, 0.25, 1)
    readonly property color premiumSurface: Qt.rgba(26 / 255, 42 / 255, 33 / 255, 1)
    readonly property color pillColor: entry.pill === "bytes" ? appGreen : entry.pill === "items" || entry.pill === "moved" || entry.pill === "memory" ? "#0a84ff" : "#ffcc00"

    implicitHeight: 34 + 18
    Basic.ToolTip.visible: area.containsMouse
    Basic.ToolTip.delay: 800
    Basic.ToolTip.text: qsTr("cleanup_history_view_details")

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: row.premium ? Look.alpha(row.premiumSurface, row.isHovered ? 0.95 : 0.45)
                           : (row.isHovered ? Look.alpha(Theme.secondary, 0.15) : Look.alpha(Theme.controlBackground, 0.6))
        border.width: row.isHovered ? 1.5 : 1
        border.color: row.isHovered ? Look.alpha(row.appGreen, 0.8) : Look.alpha(Theme.secondary, 0.12)
        layer.enabled: glowSwitch.on
        layer.effect: Shadow { shadowColor: Look.alpha(row.appGreen, 0.12); shadowRadius: 6; offsetY: 2 }
    }

    Rectangle {
        id: badge
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 34
        height: 34
        radius: 17
        color: Look.alpha(row.appGreen, 0.15)
        border.width: 1
        border.color: Look.alpha(row.appGreen, 0.35)
        SymbolIcon { anchors.centerIn: parent; symbol: row.entry.icon || "wand.and.stars"; size: 15; weight: Font.DemiBold; color: row.appGreen }
    }
    Column {
        anchors.left: badge.right
        anchors.leftMargin: 12
        anchors.right: trailing.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Text {
            width: parent.width
            text: row.entry.title || ""
            font.family: Theme.roundedFontFamily
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: Theme.primary
            elide: Text.ElideRight
        }
        Text {
            text: row.entry.dateText || ""
            font.family: Theme.roundedFontFamily
            font.pixelSize: 11
            color: Theme.secondary
        }
    }
    Row {
        id: trailing
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        Text {
            visible: (row.entry.countText || "") !== ""
            anchors.verticalCenter: parent.verticalCenter
            text: row.entry.countText || ""
            font.family: Theme.roundedFontFamily
            font.pixelSize: 11
            font.weight: Font.Medium
            color: Theme.secondary
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: pillText.implicitWidth + 16
            height: pillText.implicitHeight + 6
            radius: height / 2
            color: Look.alpha(row.pillColor, 0.18)
            Text {
                id: pillText
                anchors.centerIn: parent
                text: row.entry.pillText || ""
                font.family: Theme.roundedFontFamily
                font.pixelSize: 12
                font.bold: true
                color: row.pillColor
            }
        }
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            symbol: "chevron.right"
            size: 11
            weight: Font.DemiBold
            color: row.isHovered ? row.appGreen : Look.alpha(Theme.secondary, 0.4)
        }
    }
    // Off only after the hover event: see LayerSwitch.
    LayerSwitch { id: glowSwitch; when: row.enableTransitions && row.isHovered }
    PressArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: row.selected()
    }
}
