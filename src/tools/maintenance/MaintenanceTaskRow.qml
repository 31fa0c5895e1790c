import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui

// One task of the maintenance list: checkbox, icon, title with its speed, description and the
// status badge. A click anywhere toggles the task. The row's values come from the task model
// (roles), the badge's rules from the manager's model.
Item {
    id: row

    property QtObject manager: null
    property string type
    property string title
    property string taskDescription
    property string speedLabel
    property color speedColor
    property string symbol
    property bool isSelected
    property bool badgeShown
    property string badgeText
    property string badgeDetail
    property string badgeSymbol
    property string badgeTooltip
    property int badgeTone
    property bool showsTimeMachineWarning
    property bool showsReasonButton
    property string reasonText

    readonly property color appGreen: Qt.rgba(0.12, 0.65, 0.25, 1)
    readonly property bool premium: Look.premium
    property bool isHovering: hover.hovered
    property bool showingUnavailableReason: false
    property bool showingTimeMachineWarning: false
    readonly property color toneColor: badgeTone === 1 ? Theme.orange : badgeTone === 2 ? Theme.secondary
                                     : badgeTone === 3 ? Qt.rgba(52 / 255, 199 / 255, 89 / 255, 1)
                                     : badgeTone === 4 ? Theme.red : Theme.secondary

    implicitHeight: content.implicitHeight + 32

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: row.premium ? (row.isSelected ? Qt.rgba(32 / 255, 54 / 255, 41 / 255, 1) : Qt.rgba(26 / 255, 42 / 255, 33 / 255, 1))
                           : Look.alpha(Theme.controlBackground, row.isHovering ? 0.5 : 1)
        border.width: row.isHovering ? 1.5 : 1
        border.color: row.isHovering ? Look.alpha(row.appGreen, 0.9) : Look.alpha("gray", 0.2)
        Behavior on color { enabled: Look.transitions; ColorAnimation { duration: 120; easing.type: Easing.InOutQuad } }
        Behavior on border.color { enabled: Look.transitions; ColorAnimation { duration: 120; easing.type: Easing.InOutQuad } }
    }
    HoverHandler { id: hover }
    // Under the row's content: a click on the question mark is its own and leaves the task as it
    // was.
    PressArea {
        objectName: "rowTap"
        anchors.fill: parent
        z: -1
        Accessible.name: row.title
        onClicked: if (row.manager) row.manager.toggleSelection(row.type)
    }

    Row {
        id: content
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 16

        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            symbol: row.isSelected ? "checkmark.circle.fill" : "circle"
            size: Theme.title2Size
            color: row.isSelected ? row.appGreen : "gray"
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            radius: 20
            color: Look.alpha(row.appGreen, 0.1)
            SymbolIcon { anchors.centerIn: parent; symbol: row.symbol; size: Theme.title3Size; color: row.appGreen }
        }
        Column {
            id: texts
            anchors.verticalCenter: parent.verticalCenter
            width: content.width - x - badge.width - 16
            spacing: 4
            Row {
                spacing: 8
                Text { anchors.verticalCenter: parent.verticalCenter; rightPadding: 4; text: row.title; font.family: Theme.fontFamily; font.pixelSize: Theme.headlineSize; font.weight: Font.DemiBold; color: Theme.primary }
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: speed.implicitWidth + 16
                    height: speed.implicitHeight + 8
                    radius: height / 2
                    color: Look.alpha(row.speedColor, 0.15)
                    Text { id: speed; anchors.centerIn: parent; text: row.speedLabel; font.family: Theme.fontFamily; font.pixelSize: 11; font.bold: true; color: row.speedColor }
                }
            }
            Text {
                width: parent.width
                text: row.taskDescription
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.family: Theme.fontFamily
                font.pixelSize: Theme.subheadlineSize
                color: Theme.secondary
            }
        }

        // The status badge.
        Row {
            id: badge
            objectName: "badge_" + row.type
            anchors.verticalCenter: parent.verticalCenter
            visible: row.badgeShown
            width: visible ? implicitWidth : 0
            spacing: 6
            HoverHandler { id: badgeHover }
            Basic.ToolTip.visible: badgeHover.hovered && row.badgeTooltip !== ""
            Basic.ToolTip.text: row.badgeTooltip

            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    anchors.right: parent.right
                    width: Math.min(implicitWidth, 320)
                    text: row.badgeText
                    horizontalAlignment: Text.AlignRight
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.subheadlineSize
                    font.weight: Font.DemiBold
                    color: row.toneColor
                }
                Text {
                    anchors.right: parent.right
                    visible: row.badgeDetail !== ""
                    width: Math.min(implicitWidth, 320)
                    text: row.badgeDetail
                    horizontalAlignment: Text.AlignRight
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.captionSize - 1
                    color: row.toneColor
                }
            }
            // The badge's small symbol, with 4 points of room on every side.
            Item {
                anchors.verticalCenter: parent.verticalCenter
                visible: row.badgeSymbol !== ""
                width: 24
                height: 24
                SymbolIcon { anchors.centerIn: parent; symbol: row.badgeSymbol; size: 16; color: row.toneColor }
            }
            // The question-mark buttons: the snapshot warning and the reason a task cannot run.
            Item {
                id: question
                objectName: "questionButton"
                anchors.verticalCenter: parent.verticalCenter
                visible: row.showsTimeMachineWarning || row.showsReasonButton
                width: 24
                height: 24
                SymbolIcon { anchors.centerIn: parent; symbol: "questionmark.circle"; size: 16; color: Theme.orange }
                PressArea {
                    anchors.fill: parent
                    onClicked: row.showsTimeMachineWarning ? (row.showingTimeMachineWarning = !row.showingTimeMachineWarning)
                                                           : (row.showingUnavailableReason = !row.showingUnavailableReason)
                }
                Basic.Popup {
                    id: popover
                    objectName: "reasonPopover"
                    focus: true // takes Escape while it shows
                    margins: Theme.popoverMargin // kept inside the window near its edges
                    y: question.height + 6
                    x: question.width / 2 - width / 2
                    width: 320
                    padding: 0
                    visible: row.showingTimeMachineWarning || row.showingUnavailableReason
                    onClosed: { row.showingTimeMachineWarning = false; row.showingUnavailableReason = false }
                    background: Rectangle { radius: 10; color: row.premium ? Qt.rgba(26 / 255, 42 / 255, 33 / 255, 1) : Theme.controlBackground; border.color: Look.alpha("gray", 0.3) }
                    contentItem: Item {
                        implicitHeight: Math.max(row.showingTimeMachineWarning ? 84 : 76, popText.implicitHeight + (row.showingTimeMachineWarning ? 36 : 32))
                        Text {
                            id: popText
                            anchors.centerIn: parent
                            width: parent.width - (row.showingTimeMachineWarning ? 24 : 20)
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.WordWrap
                            text: row.showingTimeMachineWarning ? qsTr("maintenance_tm_snapshots_warning") : row.reasonText
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.captionSize
                            color: Theme.primary
                        }
                    }
                }
            }
        }
    }
}
