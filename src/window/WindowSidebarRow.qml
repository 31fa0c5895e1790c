import QtQuick
import QtQuick.Controls
import Sorvana.Ui

// One sidebar row drawn from the inputs the window computed: symbol, title, and the one
// accessory that applies (progress, queue tag, status mark, text badge or count).
Item {
    id: row
    property var row: ({})
    signal clicked()

    readonly property color appGreen: Qt.rgba(0.12, 0.65, 0.25, 1)
    readonly property color orange: Qt.rgba(0.98, 0.48, 0.08, 1)
    readonly property bool selected: row.row.isSelected === true
    readonly property bool loading: row.row.isLoading === true
    readonly property bool hasProgress: row.row.loadingProgress !== undefined && row.row.loadingProgress !== null

    implicitHeight: 36
    opacity: row.row.isDisabled ? 0.5 : 1

    Accessible.role: Accessible.Button
    Accessible.name: row.row.title || ""

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: row.selected ? row.appGreen
                            : hover.hovered ? Qt.rgba(1, 1, 1, 0.08)
                                            : row.loading ? Qt.rgba(0.12, 0.65, 0.25, 0.14) : "transparent"
    }

    SymbolIcon {
        id: glyph
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        width: 22
        symbol: row.row.icon || ""
        size: 14 * (row.row.iconScale || 1)
        color: row.selected ? "white" : row.appGreen
    }

    Text {
        anchors.left: glyph.right
        anchors.leftMargin: 10
        anchors.right: accessory.left
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        text: row.row.title || ""
        elide: Text.ElideRight
        font.pixelSize: 13
        font.weight: row.selected ? Font.DemiBold : Font.Normal
        color: row.selected ? "white" : Theme.primary
    }

    Item {
        id: accessory
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        width: childrenRect.width
        height: parent.height

        BusyIndicator {
            anchors.verticalCenter: parent.verticalCenter
            visible: row.loading && !row.hasProgress
            running: visible
            width: 18
            height: 18
        }
        ProgressBar {
            anchors.verticalCenter: parent.verticalCenter
            visible: row.loading && row.hasProgress
            width: 40
            value: row.hasProgress ? row.row.loadingProgress : 0
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: !row.loading && row.row.isQueued === true
            text: qsTr("tool_queue_waiting_tag")
            font.pixelSize: 10
            color: Qt.rgba(0.95, 0.62, 0.12, 1)
        }
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: !row.loading && !row.row.isQueued && (row.row.statusIcon || "") !== ""
            symbol: row.row.statusIcon || ""
            size: 13
            color: row.row.statusColor !== undefined ? row.row.statusColor : row.orange
            ToolTip.visible: hover.hovered && (row.row.statusHelp || "") !== ""
            ToolTip.text: row.row.statusHelp || ""
        }
        Rectangle {
            readonly property string badge: row.row.badgeString || ""
            readonly property bool countShown: badge === "" && (row.row.badgeCount || 0) > 0
            anchors.verticalCenter: parent.verticalCenter
            visible: !row.loading && !row.row.isQueued && (row.row.statusIcon || "") === "" && (badge !== "" || countShown)
            radius: height / 2
            height: 18
            width: badgeText.implicitWidth + 12
            readonly property color tone: row.row.badgeColor !== undefined ? row.row.badgeColor : row.orange
            color: row.selected ? "white" : Qt.rgba(tone.r, tone.g, tone.b, 0.22)
            Text {
                id: badgeText
                anchors.centerIn: parent
                text: parent.badge !== "" ? parent.badge : String(row.row.badgeCount || 0)
                font.pixelSize: 10
                font.bold: true
                color: parent.tone
            }
        }
    }

    HoverHandler { id: hover }
    TapHandler { onTapped: row.clicked() }
}
