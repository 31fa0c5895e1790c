import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Sorvana.Ui
import Sorvana.Notices

// One notice in the notices list. Collapsed it is one header row (the expand control or the
// type icon, the title with the unread dot, the time and the sender label, the read/unread and
// delete buttons); expanded it adds the body under a thin divider. The card owns no notice
// state: the screen hands it the notice, the three flags and reacts to its three signals.
Item {
    id: card

    // The notice (a row of the manager's list).
    property string noticeId
    property string title
    property string descriptionText
    property bool hasDescription: false
    property string noticeType: "announcement"
    property bool isWelcome: false
    property string timeText
    // The flags the screen decides.
    property bool isRead: false
    property bool isExpanded: false
    property bool isManager: false

    signal toggleRead()
    signal cardTapped()
    signal deleteRequested()

    property bool isHovered: false
    property bool isExpandHovered: false
    property bool isReadButtonHovered: false
    property bool isDeleteButtonHovered: false
    readonly property color orangeAccent: NoticeRules.orangeAccent
    readonly property var colors: NoticeRules.card(isRead, isManager, isHovered, isExpanded, isExpandHovered)
    readonly property string shownTitle: isWelcome ? qsTr("welcome_notice_title") : title
    readonly property string shownDescription: isWelcome ? qsTr("welcome_notice_desc") : descriptionText
    readonly property bool showsBody: isExpanded && shownDescription.length > 0

    implicitHeight: column.implicitHeight
    height: implicitHeight

    HoverHandler { onHoveredChanged: card.isHovered = hovered }

    Rectangle {
        objectName: "cardFill"
        anchors.fill: parent
        radius: 12
        color: card.colors.fill
        border.width: card.colors.borderWidth
        border.color: card.colors.border
        Behavior on color { enabled: Look.animate; ColorAnimation { duration: 150; easing.type: Easing.InOutQuad } }
        Behavior on border.color { enabled: Look.animate; ColorAnimation { duration: 150; easing.type: Easing.InOutQuad } }
        Behavior on border.width { enabled: Look.animate; NumberAnimation { duration: 150; easing.type: Easing.InOutQuad } }
    }

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0

        // Header: the tap area, then the two buttons.
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 14
            Layout.bottomMargin: 14
            spacing: 14

            Item {
                id: tapArea
                objectName: "cardTapArea"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                implicitHeight: tapRow.implicitHeight
                PressArea {
                    anchors.fill: parent
                    onClicked: card.cardTapped()
                }
                RowLayout {
                    id: tapRow
                    width: parent.width
                    spacing: 14

                    // The expand control when there is a body, else the type icon.
                    Basic.AbstractButton {
                        id: expandControl
                        objectName: "expandControl"
                        visible: card.hasDescription
                        Layout.alignment: Qt.AlignTop
                        implicitWidth: 32
                        implicitHeight: 32
                        hoverEnabled: true
                        onHoveredChanged: card.isExpandHovered = hovered
                        onClicked: card.cardTapped()
                        // A tooltip of its own: the shared one takes its text when it is asked to
                        // show, so a click within its delay left "Expand" over an open card.
                        CardToolTip {
                            visible: expandControl.hovered
                            text: card.isExpanded ? qsTr("notices_collapse") : qsTr("notices_expand")
                        }
                        background: Rectangle {
                            radius: 16
                            color: card.colors.badgeFill
                            Behavior on color { enabled: Look.animate; ColorAnimation { duration: 150; easing.type: Easing.InOutQuad } }
                            scale: card.isExpandHovered && Look.transitions ? 1.1 : 1
                            Behavior on scale { enabled: Look.animate; Spring { response: 0.22; dampingFraction: 0.72 } }
                        }
                        contentItem: SymbolIcon {
                            symbol: "chevron.right"
                            size: 12
                            weight: Font.Bold
                            color: card.colors.accent
                            rotation: card.isExpanded ? 90 : 0
                            Behavior on rotation { enabled: Look.animate; Spring { response: 0.35; dampingFraction: 0.85 } }
                        }
                    }
                    Rectangle {
                        objectName: "typeIcon"
                        visible: !card.hasDescription
                        Layout.alignment: Qt.AlignTop
                        implicitWidth: 32
                        implicitHeight: 32
                        radius: 16
                        color: card.colors.badgeFill
                        SymbolIcon {
                            anchors.centerIn: parent
                            symbol: NoticeRules.typeSymbol(card.noticeType)
                            size: 14
                            weight: Font.Bold
                            color: card.colors.accent
                        }
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        spacing: 6
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 8
                            Rectangle {
                                objectName: "unreadDot"
                                visible: !card.isRead
                                Layout.alignment: Qt.AlignVCenter
                                implicitWidth: 8
                                implicitHeight: 8
                                radius: 4
                                color: card.orangeAccent
                            }
                            Text {
                                objectName: "cardTitle"
                                Layout.fillWidth: true
                                text: card.shownTitle
                                wrapMode: Text.WordWrap
                                color: card.isRead ? Look.alpha(Theme.primary, 0.9) : Theme.primary
                                font.family: Theme.fontFamily
                                font.pixelSize: 15
                                font.weight: card.isRead ? Font.Medium : Font.Bold
                            }
                        }
                        RowLayout {
                            spacing: 8
                            visible: card.timeText !== "" || NoticeRules.showsSender(card.noticeType)
                            Text {
                                objectName: "timeLabel"
                                visible: card.timeText !== ""
                                text: card.timeText
                                color: Theme.secondary
                                font.family: Theme.fontFamily
                                font.pixelSize: 11
                            }
                            Rectangle {
                                objectName: "senderLabel"
                                visible: NoticeRules.showsSender(card.noticeType)
                                implicitWidth: sender.implicitWidth + 12
                                implicitHeight: sender.implicitHeight + 2
                                radius: height / 2
                                color: Look.alpha(card.colors.accent, 0.14)
                                Text {
                                    id: sender
                                    anchors.centerIn: parent
                                    text: "Velkora"
                                    color: card.colors.accent
                                    font.family: Theme.fontFamily
                                    font.pixelSize: 10
                                    font.weight: Font.DemiBold
                                }
                            }
                        }
                    }
                    Item { Layout.minimumWidth: 16; Layout.fillWidth: false; implicitWidth: 16 }
                }
            }

            Row {
                Layout.alignment: Qt.AlignVCenter
                spacing: 8
                CardButton {
                    objectName: "readButton"
                    symbol: card.isRead ? "envelope.open" : "envelope.badge.fill"
                    symbolSize: 14
                    tooltip: card.isRead ? qsTr("notices_mark_unread") : qsTr("notices_mark_read")
                    restColor: card.isRead ? Theme.secondary : card.orangeAccent
                    hoverColor: card.isRead ? card.colors.accent : Theme.primary
                    onHoveredChanged: card.isReadButtonHovered = hovered
                    onClicked: card.toggleRead()
                }
                CardButton {
                    objectName: "deleteButton"
                    symbol: "trash"
                    symbolSize: 13
                    tooltip: qsTr("notices_delete")
                    restColor: card.isRead ? Theme.secondary : card.orangeAccent
                    hoverColor: Theme.primary
                    onHoveredChanged: card.isDeleteButtonHovered = hovered
                    onClicked: card.deleteRequested()
                }
            }
        }

        // The body, while expanded and there is one; it fades in from under the header.
        Item {
            id: bodyBlock
            objectName: "descriptionBlock"
            Layout.fillWidth: true
            clip: true
            implicitHeight: card.showsBody ? bodyColumn.implicitHeight + 14 : 0
            opacity: card.showsBody ? 1 : 0
            visible: implicitHeight > 0.5
            Behavior on implicitHeight { enabled: Look.animate; Spring { response: 0.35; dampingFraction: 0.85 } }
            Behavior on opacity { enabled: Look.animate; NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
            PressArea {
                anchors.fill: parent
                enabled: card.showsBody
                onClicked: card.cardTapped()
            }
            ColumnLayout {
                id: bodyColumn
                x: 16
                width: parent.width - 32
                y: card.showsBody ? 0 : -12
                Behavior on y { enabled: Look.animate; Spring { response: 0.35; dampingFraction: 0.85 } }
                spacing: 8
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 1
                    color: Look.alpha(card.colors.accent, 0.2)
                }
                Text {
                    objectName: "descriptionText"
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    text: card.shownDescription
                    wrapMode: Text.Wrap
                    lineHeightMode: Text.FixedHeight
                    lineHeight: font.pixelSize + 4 + 4
                    color: Look.alpha(Theme.primary, 0.88)
                    font.family: Theme.fontFamily
                    font.pixelSize: 13
                }
            }
        }
    }

    // The tooltip of a card's control, whose text follows the card while it shows (read and
    // unread, expand and collapse change on the click that the tooltip is over).
    component CardToolTip: Basic.ToolTip {
        delay: 500
    }

    // The small round buttons at the right end.
    component CardButton: Basic.AbstractButton {
        id: button
        property string symbol
        property real symbolSize: 14
        property string tooltip
        property color restColor
        property color hoverColor
        hoverEnabled: true
        padding: 6
        CardToolTip { visible: button.hovered; text: button.tooltip }
        scale: hovered && Look.transitions ? 1.12 : 1
        Behavior on scale { enabled: Look.animate; Spring { response: 0.22; dampingFraction: 0.72 } }
        background: Rectangle {
            radius: width / 2
            color: Look.alpha(Theme.secondary, button.hovered ? 0.18 : 0.1)
            Behavior on color { enabled: Look.animate; ColorAnimation { duration: 150; easing.type: Easing.InOutQuad } }
        }
        contentItem: SymbolIcon {
            symbol: button.symbol
            size: button.symbolSize
            color: button.hovered ? button.hoverColor : button.restColor
            Behavior on color { enabled: Look.animate; ColorAnimation { duration: 150 } }
        }
    }
}
