import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui
import Sorvana.Notices

// The capsule both pills share: an orange-outlined capsule on the window background with a round
// icon badge and the pill's own text part (its children), a glow that pulses while the pill is
// on screen, and a slight growth under the pointer. A click anywhere calls `clickAction`.
Basic.AbstractButton {
    id: pill

    property var clickAction: null
    property string symbol
    property real symbolSize: 13
    property string tooltip
    // The update pill shows the pointing hand; the notices pill leaves the pointer alone.
    property bool pointingHand: false
    default property alias textPart: textSlot.data

    property bool isHovered: false
    property bool isPulsing: false
    // 0 at rest, 1 at the top of a swing.
    property real pulsePhase: 0
    readonly property color orangeAccent: NoticeRules.orangeAccent

    readonly property var restingShadow: NoticeRules.pillShadow(Look.transitions, false, isHovered)
    readonly property var pulsingShadow: NoticeRules.pillShadow(Look.transitions, isPulsing, isHovered)
    readonly property bool swings: Look.transitions && isPulsing
    readonly property color shadowColor: swings ? Look.mix(restingShadow.color, pulsingShadow.color, pulsePhase) : restingShadow.color
    readonly property real shadowRadius: swings ? restingShadow.radius + (pulsingShadow.radius - restingShadow.radius) * pulsePhase : restingShadow.radius

    hoverEnabled: true
    padding: 0
    onHoveredChanged: isHovered = hovered
    onClicked: if (clickAction) clickAction()
    Basic.ToolTip.visible: hovered && tooltip !== ""
    Basic.ToolTip.text: tooltip
    Basic.ToolTip.delay: 500

    scale: isHovered && Look.transitions ? 1.05 : 1
    Behavior on scale { enabled: Look.animate; Spring { response: 0.25; dampingFraction: 0.7 } }

    Component.onCompleted: if (Look.transitions) isPulsing = true
    // The swing moves only the glow, which the software renderer does not draw: there it would
    // wake the program sixty times a second for nothing.
    readonly property bool glowDrawn: GraphicsInfo.api !== GraphicsInfo.Unknown && GraphicsInfo.api !== GraphicsInfo.Software
    SequentialAnimation on pulsePhase {
        running: pill.swings && pill.visible && pill.glowDrawn
        loops: Animation.Infinite
        NumberAnimation { from: 0; to: 1; duration: 1400; easing.type: Easing.InOutSine }
        NumberAnimation { from: 1; to: 0; duration: 1400; easing.type: Easing.InOutSine }
    }

    HoverHandler { enabled: pill.pointingHand; cursorShape: Qt.PointingHandCursor }

    background: Rectangle {
        radius: height / 2
        color: Look.alpha(Theme.windowBackground, 0.85)
        border.width: 1.2
        border.color: Look.alpha(pill.orangeAccent, pill.isHovered ? 0.7 : 0.35)
        Behavior on border.color { enabled: Look.animate; ColorAnimation { duration: 200 } }
    }
    contentItem: Item {
        implicitWidth: row.implicitWidth + 20
        implicitHeight: row.implicitHeight + 12
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8
            Rectangle {
                objectName: "pillBadge"
                anchors.verticalCenter: parent.verticalCenter
                width: 22
                height: 22
                radius: 11
                color: Look.alpha(pill.orangeAccent, 0.2)
                SymbolIcon {
                    anchors.centerIn: parent
                    symbol: pill.symbol
                    size: pill.symbolSize
                    weight: Font.Bold
                    color: pill.orangeAccent
                }
            }
            Item {
                id: textSlot
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: childrenRect.width
                implicitHeight: childrenRect.height
                width: implicitWidth
                height: implicitHeight
            }
        }
    }
    layer.enabled: true
    layer.effect: Shadow { shadowColor: pill.shadowColor; shadowRadius: pill.shadowRadius; offsetY: 2 }
}
