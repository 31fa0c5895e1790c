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

    // Everything that follows the pointer moves on one spring, from 0 (away) to 1 (hovered); with
    // transitions off it switches at once.
    property real hoverLevel: isHovered ? 1 : 0
    Behavior on hoverLevel { enabled: row.enableTransitions; Spring { response: 0.25; dampingFraction: 0.78 } }
    function mix(a, b) {
        const k = Math.max(0, Math.min(1, hoverLevel))
        return Qt.rgba(a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k)
    }

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: row.premium ? row.mix(Look.alpha(row.premiumSurface, 0.45), Look.alpha(row.premiumSurface, 0.95))
                           : row.mix(Look.alpha(Theme.controlBackground, 0.6), Look.alpha(Theme.secondary, 0.15))
        border.width: 1 + 0.5 * Math.max(0, Math.min(1, row.hoverLevel))
        border.color: row.mix(Look.alpha(Theme.secondary, 0.12), Look.alpha(row.appGreen, 0.8))
        layer.enabled: glowSwitch.on
        layer.effect: Shadow { shadowColor: Look.alpha(row.appGreen, 0.12 * Math.max(0, Math.min(1, row.hoverLevel))); shadowRadius: 6; offsetY: 2 }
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
        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: chevron.width + 2
            height: chevron.height
            SymbolIcon {
                id: chevron
                x: 2
                symbol: "chevron.right"
                size: 11
                weight: Font.DemiBold
                color: row.mix(Look.alpha(Theme.secondary, 0.4), row.appGreen)
            }
        }
    }
    // Off only after the hover event (see LayerSwitch), and once the shadow has faded.
    LayerSwitch { id: glowSwitch; when: row.enableTransitions && (row.isHovered || row.hoverLevel > 0) }
    PressArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: row.selected()
    }
}
