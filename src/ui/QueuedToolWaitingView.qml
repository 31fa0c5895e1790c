import QtQuick
import QtQuick.Templates as T
import Sorvana.Core
import Sorvana.Ui

// The card a tool screen shows in place of its content while its scan waits in the scan queue:
// it names the running tool (`activeTitle`, as the queue publishes it) and offers to start this
// scan now or to remove it from the queue. A screen whose scan is this tool's own in the window's
// queue gives the queue, which does both for `item`:
//   QueuedToolWaitingView { item: "caches"; queue: view.queue }
// one that moves its scan its own way passes the two actions, for example
//   startNowAction: () => controller.startQueuedNow(); cancelAction: () => controller.cancelQueued()
// and a button shows only when its action (or the queue) is given.
Item {
    id: root

    property string item
    // The window's scan queue (ToolScanQueueManager), where the screen leaves the card to it.
    property QtObject queue: null
    property string activeTitle: queue ? queue.activeTitle : ""
    property var startNowAction: null
    property var cancelAction: null
    readonly property bool canStartNow: typeof startNowAction === "function" || queue !== null
    readonly property bool canCancel: typeof cancelAction === "function" || queue !== null

    property string appVisual: Look.appVisual
    property bool isStartHovered: false
    property bool isCancelHovered: false
    readonly property color appGreen: Theme.appGreen
    readonly property color queueColor: Theme.queueColor

    implicitWidth: card.width
    implicitHeight: card.height

    Item {
        id: card
        objectName: "card"
        anchors.centerIn: parent
        width: column.implicitWidth + 64
        height: column.implicitHeight + 64
        layer.enabled: true
        layer.effect: Shadow { shadowColor: Qt.rgba(0, 0, 0, 0.24); shadowRadius: 16; offsetY: 8 }

        Item {
            anchors.fill: parent
            layer.enabled: true
            layer.effect: RoundedMask { cornerRadius: 18 }
            VisualEffectView {
                anchors.fill: parent
                material: VisualEffectView.HudWindow
                blendingMode: VisualEffectView.WithinWindow
                fallbackColor: Theme.windowBackground
            }
            Rectangle {
                objectName: "tint"
                anchors.fill: parent
                color: root.appVisual === "premium" ? Qt.rgba(26 / 255, 42 / 255, 33 / 255, 0.88) : Qt.rgba(0, 0, 0, 0.14)
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: 18
            color: "transparent"
            border.width: 1
            border.color: Look.alpha(root.queueColor, 0.32)
        }

        Column {
            id: column
            anchors.centerIn: parent
            spacing: 18

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 68
                height: 68
                radius: 34
                color: Look.alpha(root.queueColor, 0.14)
                SymbolIcon {
                    anchors.centerIn: parent
                    symbol: "clock.arrow.circlepath"
                    size: 30
                    weight: Font.Bold
                    color: root.queueColor
                }
            }

            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                Text {
                    objectName: "title"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("tool_queue_waiting_title")
                    font.family: Theme.roundedFontFamily
                    font.pixelSize: 18
                    font.bold: true
                    color: Theme.primary
                }
                Text {
                    objectName: "subtitle"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(440, implicitWidth)
                    text: QueuedToolWaiting.subtitle(root.activeTitle, Strings.language)
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    font.family: Theme.roundedFontFamily
                    font.pixelSize: 13
                    font.weight: Font.Medium
                    color: Theme.secondary
                }
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 12
                topPadding: 4

                QueueButton {
                    objectName: "startNowButton"
                    visible: root.canStartNow
                    symbol: "bolt.fill"
                    text: qsTr("tool_queue_start_now")
                    weight: Font.DemiBold
                    horizontalPadding: 16
                    textColor: "white"
                    fill: root.isStartHovered ? Look.alpha(root.appGreen, 0.85) : root.appGreen
                    frame: Qt.rgba(1, 1, 1, root.isStartHovered ? 0.35 : 0)
                    shadowColor: Look.alpha(root.appGreen, root.isStartHovered ? 0.45 : 0.15)
                    shadowRadius: root.isStartHovered ? 8 : 4
                    shadowY: root.isStartHovered ? 3 : 1
                    scale: root.isStartHovered ? 1.03 : 1
                    onHoveredChanged: root.isStartHovered = hovered
                    onClicked: typeof root.startNowAction === "function" ? root.startNowAction() : root.queue.prioritize(root.item)
                }
                QueueButton {
                    objectName: "removeButton"
                    visible: root.canCancel
                    symbol: "xmark"
                    text: qsTr("tool_queue_remove")
                    weight: Font.Medium
                    horizontalPadding: 14
                    textColor: root.isCancelHovered ? Theme.primary : Theme.secondary
                    fill: Qt.rgba(1, 1, 1, root.isCancelHovered ? 0.16 : 0.08)
                    frame: Qt.rgba(1, 1, 1, root.isCancelHovered ? 0.25 : 0.05)
                    shadowColor: Qt.rgba(0, 0, 0, root.isCancelHovered ? 0.25 : 0)
                    shadowRadius: root.isCancelHovered ? 6 : 0
                    shadowY: root.isCancelHovered ? 2 : 0
                    scale: root.isCancelHovered ? 1.02 : 1
                    onHoveredChanged: root.isCancelHovered = hovered
                    onClicked: typeof root.cancelAction === "function" ? root.cancelAction() : root.queue.cancel(root.item)
                }
            }
        }
    }

    component QueueButton: T.AbstractButton {
        id: qb
        property string symbol
        property int weight: Font.Normal
        property color textColor
        property color fill
        property color frame
        property color shadowColor
        property real shadowRadius
        property real shadowY
        hoverEnabled: true
        focusPolicy: Qt.StrongFocus
        topPadding: 9
        bottomPadding: 9
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        Accessible.name: text
        Behavior on scale { enabled: Look.animate; NumberAnimation { duration: 150; easing.type: Easing.InOutQuad } }
        Behavior on fill { enabled: Look.animate; ColorAnimation { duration: 150; easing.type: Easing.InOutQuad } }
        Behavior on frame { enabled: Look.animate; ColorAnimation { duration: 150; easing.type: Easing.InOutQuad } }
        Behavior on textColor { enabled: Look.animate; ColorAnimation { duration: 150; easing.type: Easing.InOutQuad } }
        Behavior on shadowColor { enabled: Look.animate; ColorAnimation { duration: 150; easing.type: Easing.InOutQuad } }
        Behavior on shadowRadius { enabled: Look.animate; NumberAnimation { duration: 150; easing.type: Easing.InOutQuad } }
        Behavior on shadowY { enabled: Look.animate; NumberAnimation { duration: 150; easing.type: Easing.InOutQuad } }

        contentItem: Row {
            spacing: 6
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                symbol: qb.symbol
                size: 13
                weight: qb.weight
                color: qb.textColor
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qb.text
                font.family: Theme.fontFamily
                font.pixelSize: 13
                font.weight: qb.weight
                color: qb.textColor
            }
        }
        background: Rectangle {
            radius: 10
            color: qb.fill
            border.width: 1
            border.color: qb.frame
            layer.enabled: true
            layer.effect: Shadow { shadowColor: qb.shadowColor; shadowRadius: qb.shadowRadius; offsetY: qb.shadowY }
        }
    }
}
