import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Sorvana.Ui
import Sorvana.Notices

// The notices screen: the header with the bell, mark all read and refresh, then the cards of
// the manager's list (built only as they scroll into view) or the empty state. Everything it
// shows comes from `manager` (NoticesManager); every change is a call on it. Its own state is
// which cards are expanded, the appearance flag and two hover flags.
Item {
    id: view

    property QtObject manager: null
    // The main window's state (its scan queue), given by the detail pane when the screen is made.
    property QtObject windowState: null
    property string appTarget: "zirezuv"
    // The router may hand over the previous screen's manager for a moment before this one's:
    // only a notices store counts.
    readonly property QtObject notices: manager && typeof manager.fetchRemoteNotices === "function" ? manager : null

    property var expandedNoticeIds: ({})
    property bool isVisible: false
    property bool isRefreshHovered: false
    property bool isMarkAllHovered: false
    property bool appeared: false

    readonly property color accentColor: NoticeRules.screenAccent
    readonly property bool isManager: NoticeRules.isManager(appTarget)
    readonly property bool premium: Look.premium
    readonly property int unreadCount: notices ? notices.unreadCount : 0
    readonly property bool isLoading: !!(notices && notices.isLoading)
    readonly property int noticeCount: notices ? notices.count : 0

    function toggleExpanded(id) {
        const next = Object.assign({}, expandedNoticeIds)
        if (next[id])
            delete next[id]
        else
            next[id] = true
        expandedNoticeIds = next
    }

    // The appear sequence runs once the router has handed the manager over.
    function appear() {
        if (appeared || !notices)
            return
        appeared = true
        notices.logScreenOpened(appTarget)
        isVisible = true
        notices.fetchRemoteNotices(appTarget)
    }
    onNoticesChanged: appear()
    Component.onCompleted: appear()

    Rectangle {
        anchors.fill: parent
        color: view.premium ? NoticeRules.premiumBackground : Theme.windowBackground
    }

    component Rising: RisingSection {
        shown: view.isVisible
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // ---- header -------------------------------------------------------------------------
        Rising {
            objectName: "noticesHeader"
            Layout.fillWidth: true
            implicitHeight: header.implicitHeight + 22 + 16
            ColumnLayout {
                id: header
                x: 30
                y: 22
                width: parent.width - 60
                spacing: 16
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    Row {
                        spacing: 16
                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            symbol: "bell.badge.fill"
                            size: 48
                            color: view.accentColor
                            layer.enabled: view.premium && Look.visualEffects
                            layer.effect: PremiumGlow { glowColor: view.accentColor; active: view.premium; glowRadius: 13; glowOpacity: 0.5 }
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 4
                            Text {
                                text: qsTr("notices_title")
                                color: Theme.primary
                                font.family: Theme.roundedFontFamily
                                font.pixelSize: Theme.largeTitleSize
                                font.bold: true
                            }
                            Text {
                                text: qsTr("notices_subtitle")
                                color: Theme.secondary
                                font.family: Theme.roundedFontFamily
                                font.pixelSize: Theme.subheadlineSize
                            }
                        }
                    }
                    Item { Layout.fillWidth: true }

                    // Mark all read, only while something is unread.
                    Basic.AbstractButton {
                        id: markAll
                        objectName: "markAllReadButton"
                        visible: view.unreadCount >= 1
                        hoverEnabled: true
                        onHoveredChanged: view.isMarkAllHovered = hovered
                        onClicked: if (view.notices) view.notices.markAllAsRead()
                        implicitHeight: 34
                        implicitWidth: markAllRow.implicitWidth + 24
                        scale: view.isMarkAllHovered && Look.transitions ? 1.04 : 1
                        Behavior on scale { enabled: Look.animate; Spring { response: 0.25; dampingFraction: 0.78 } }
                        background: Rectangle {
                            radius: height / 2
                            color: view.premium ? Theme.premiumGreenSurface : Look.alpha(view.accentColor, 0.12)
                            border.width: 1
                            border.color: Look.alpha(view.accentColor, view.isMarkAllHovered ? 0.55 : 0.22)
                            // The outline follows the pointer on the same spring as the scale.
                            Behavior on border.color { enabled: Look.animate; ColorAnimation { duration: 250; easing.type: Easing.OutCubic } }
                        }
                        contentItem: Item {
                            Row {
                                id: markAllRow
                                anchors.centerIn: parent
                                spacing: 6
                                SymbolIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    symbol: "checkmark.circle.fill"
                                    size: 14
                                    weight: Font.DemiBold
                                    color: view.accentColor
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: qsTr("notices_mark_all_read")
                                    color: view.accentColor
                                    font.family: Theme.roundedFontFamily
                                    font.pixelSize: 12
                                    font.weight: Font.Medium
                                }
                            }
                        }
                        layer.enabled: view.isMarkAllHovered && Look.transitions
                        layer.effect: Shadow { shadowColor: Look.alpha(view.accentColor, 0.2); shadowRadius: 8 }
                    }

                    // Refresh; the whole button turns while a fetch runs.
                    Basic.AbstractButton {
                        id: refresh
                        objectName: "refreshButton"
                        hoverEnabled: true
                        onHoveredChanged: view.isRefreshHovered = hovered
                        onClicked: if (view.notices) view.notices.fetchRemoteNotices(view.appTarget)
                        Basic.ToolTip.visible: hovered
                        Basic.ToolTip.text: qsTr("reload")
                        Basic.ToolTip.delay: 500
                        implicitWidth: 34
                        implicitHeight: 34
                        scale: view.isRefreshHovered && Look.transitions ? 1.08 : 1
                        Behavior on scale { enabled: Look.animate; Spring { response: 0.25; dampingFraction: 0.78 } }
                        background: Rectangle {
                            radius: width / 2
                            color: view.premium ? Theme.premiumGreenSurface : view.accentColor
                            border.width: 1
                            border.color: Look.alpha(view.accentColor, view.isRefreshHovered ? 0.55 : 0.22)
                            // The outline follows the pointer on the same spring as the scale.
                            Behavior on border.color { enabled: Look.animate; ColorAnimation { duration: 250; easing.type: Easing.OutCubic } }
                        }
                        contentItem: SymbolIcon {
                            symbol: "arrow.triangle.2.circlepath"
                            size: 16
                            weight: Font.DemiBold
                            color: view.premium ? view.accentColor : "white"
                        }
                        RotationAnimation on rotation {
                            running: view.isLoading && Look.transitions
                            from: 0
                            to: 360
                            duration: 1000
                            loops: Animation.Infinite
                        }
                        Connections {
                            target: view
                            function onIsLoadingChanged() { if (!view.isLoading) settle.restart() }
                        }
                        NumberAnimation { id: settle; target: refresh; property: "rotation"; to: 0; duration: Look.animate ? 350 : 0; easing.type: Easing.InOutQuad }
                        layer.enabled: view.isRefreshHovered && Look.transitions
                        layer.effect: Shadow { shadowColor: Look.alpha(view.accentColor, 0.2); shadowRadius: 8 }
                    }
                }

                // The rule: a gradient hairline in the premium look, a plain divider otherwise.
                ToolHeaderDivider { objectName: "headerRule"; Layout.fillWidth: true; accent: view.accentColor; plainColor: Look.alpha(Theme.secondary, 0.35 * 0.55) }
            }
        }

        // ---- content ------------------------------------------------------------------------
        Rising {
            Layout.fillWidth: true
            Layout.fillHeight: true
            delay: 100

            ListView {
                id: list
                objectName: "noticesList"
                anchors.fill: parent
                visible: view.noticeCount > 0
                model: view.notices ? view.notices.noticesModel : null
                spacing: 12
                topMargin: 8
                bottomMargin: 48
                clip: true
                reuseItems: true
                boundsBehavior: Flickable.StopAtBounds
                Basic.ScrollBar.vertical: Basic.ScrollBar { policy: Basic.ScrollBar.AsNeeded }

                delegate: NoticeCardView {
                    required property var model
                    noticeId: model.noticeId
                    title: model.title
                    descriptionText: model.descriptionText
                    hasDescription: model.hasDescription
                    noticeType: model.noticeType
                    isWelcome: model.isWelcome
                    timeText: model.timeText
                    isRead: model.isRead
                    x: 30
                    width: ListView.view.width - 60
                    isExpanded: !!view.expandedNoticeIds[noticeId]
                    isManager: view.isManager
                    onToggleRead: view.notices.toggleRead(noticeId)
                    onCardTapped: {
                        if (view.notices.tapNotice(noticeId))
                            view.toggleExpanded(noticeId)
                    }
                    onDeleteRequested: view.notices.deleteNotice(noticeId)
                }
                remove: Transition {
                    enabled: Look.animate
                    ParallelAnimation {
                        NumberAnimation { property: "opacity"; to: 0; duration: 300; easing.type: Easing.OutCubic }
                        NumberAnimation { property: "scale"; to: 0.96; duration: 300; easing.type: Easing.OutCubic }
                    }
                }
                displaced: Transition {
                    enabled: Look.animate
                    NumberAnimation { property: "y"; duration: 350; easing.type: Easing.OutBack; easing.overshoot: 0.6 }
                }
            }

            // The empty state.
            ColumnLayout {
                objectName: "noticesEmptyState"
                anchors.fill: parent
                visible: view.noticeCount === 0
                spacing: 16
                Item { Layout.fillHeight: true }
                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: 84
                    implicitHeight: 84
                    radius: 42
                    color: Look.alpha(view.accentColor, 0.12)
                    SymbolIcon {
                        anchors.centerIn: parent
                        symbol: "bell.slash.fill"
                        size: 38
                        color: view.accentColor
                        layer.enabled: view.premium && Look.visualEffects
                        layer.effect: PremiumGlow { glowColor: view.accentColor; active: view.premium; glowRadius: 10; glowOpacity: 0.4 }
                    }
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("notices_empty_title")
                    color: Theme.primary
                    font.family: Theme.roundedFontFamily
                    font.pixelSize: 20
                    font.bold: true
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: 420
                    text: qsTr("notices_empty_subtitle")
                    color: Theme.secondary
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.subheadlineSize
                }
                Item { Layout.fillHeight: true }
            }
        }
    }
}
