import QtQuick
import QtQuick.Layouts
import Sorvana.Ui
import Sorvana.App

// The floating scan panel: the running scan (or the first waiting one) with its progress, an
// open and an abort button, and the unfoldable list of waiting scans. It can be dragged about.
// The window places it and hands it `activities` (its list of scan activities) and `appVisual`.
// It comes in from the top edge as it fades in, and leaves the same way with its last content;
// only then does its model forget where it was dragged and whether its queue was unfolded.
Item {
    id: root

    property var activities: []
    property string appVisual: Look.appVisual
    signal open(string target)
    signal abort(var activity)

    // What the card shows: the window's list, kept while the card leaves so that it fades out as
    // it was rather than empty.
    property var shownActivities: []
    // 0 away, 1 in place; the entrance and the exit play it with the window's spring.
    property real presence: 0

    readonly property ZirezuvScanActivityHudModel model: ZirezuvScanActivityHudModel {
        activities: root.shownActivities
        onOpenRequested: (target) => root.open(target)
        onAbortRequested: (activity) => root.abort(activity)
    }
    readonly property var primary: model.primary
    readonly property color tint: model.primaryTint
    readonly property real contentWidth: 370 - 28

    onActivitiesChanged: present()
    Component.onCompleted: present()

    function present() {
        if (activities.length > 0) {
            shownActivities = activities
            moveTo(1)
        } else if (shownActivities.length > 0) {
            moveTo(0)
        }
    }
    function moveTo(target) {
        presenceAnimation.stop()
        if (presence === target) {
            if (target === 0)
                shownActivities = []
        } else if (Look.animate) {
            presenceAnimation.to = target
            presenceAnimation.start()
        } else {
            presence = target
            if (target === 0)
                shownActivities = []
        }
    }
    Spring {
        id: presenceAnimation
        target: root
        property: "presence"
        response: 0.34
        dampingFraction: 0.88
        onFinished: if (to === 0) root.shownActivities = []
    }

    visible: presence > 0 && model.hasPrimary
    opacity: Math.min(1, Math.max(0, presence))
    width: 370
    height: card.height
    transform: [
        Translate {
            x: root.model.offset.x + root.model.dragOffset.x
            y: root.model.offset.y + root.model.dragOffset.y
        },
        // Away, the card lies above the window's top edge (22 points above its place).
        Translate { y: -(1 - root.presence) * (root.height + 22) }
    ]
    Accessible.name: primary.title || ""

    Item {
        id: card
        width: 370
        height: column.implicitHeight + 24
        layer.enabled: root.visible
        layer.effect: Shadow { shadowColor: Qt.rgba(0, 0, 0, 0.26); shadowRadius: 18; offsetY: 10 }

        Item {
            anchors.fill: parent
            layer.enabled: root.visible
            layer.effect: RoundedMask { cornerRadius: 14 }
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
            radius: 14
            color: "transparent"
            border.color: Look.alpha(root.primary.color || "transparent", 0.26)
            border.width: 1
        }

        DragHandler {
            target: null
            dragThreshold: 10
            onTranslationChanged: root.model.dragChanged(translation.x, translation.y)
            onActiveChanged: if (!active) root.model.dragEnded(translation.x, translation.y)
        }

        ColumnLayout {
            id: column
            x: 14
            y: 12
            width: root.contentWidth
            spacing: 10

            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                Rectangle {
                    width: 36
                    height: 36
                    radius: 18
                    color: Look.alpha(root.tint, 0.16)
                    SymbolIcon {
                        anchors.centerIn: parent
                        symbol: root.primary.icon || "gearshape.2"
                        size: 16
                        weight: Font.Bold
                        color: root.tint
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 3
                    RowLayout {
                        spacing: 7
                        Text {
                            text: root.primary.title || ""
                            elide: Text.ElideRight
                            Layout.maximumWidth: 170
                            font.family: Theme.roundedFontFamily
                            font.pixelSize: 13
                            font.bold: true
                            color: Theme.primary
                        }
                        Rectangle {
                            visible: root.model.queuedActivities.length > 0
                            implicitWidth: chipRow.implicitWidth + 14
                            implicitHeight: 19
                            radius: height / 2
                            color: Look.alpha(Theme.orange, 0.16)
                            RowLayout {
                                id: chipRow
                                anchors.centerIn: parent
                                spacing: 3
                                Text {
                                    text: root.model.queueChipText
                                    font.family: Theme.roundedFontFamily
                                    font.pixelSize: 10
                                    font.bold: true
                                    color: Theme.orange
                                }
                                SymbolIcon {
                                    symbol: root.model.isQueueExpanded ? "chevron.up" : "chevron.down"
                                    size: 8
                                    weight: Font.Bold
                                    color: Theme.orange
                                }
                            }
                            PressArea {
                                anchors.fill: parent
                                onClicked: root.model.toggleQueueExpanded()
                            }
                        }
                    }
                    Text {
                        Layout.fillWidth: true
                        text: root.primary.detail || ""
                        elide: Text.ElideRight
                        font.family: Theme.roundedFontFamily
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                        color: Theme.secondary
                    }
                }
                RoundIconButton {
                    symbol: "arrow.up.right"
                    diameter: 28
                    iconSize: 12
                    iconColor: root.tint
                    fill: Qt.rgba(1, 1, 1, 0.08)
                    tooltip: qsTr("scan_context_waiting")
                    onClicked: root.model.open(root.primary.target || "")
                }
                RoundIconButton {
                    visible: root.primary.canAbort === true
                    symbol: "xmark"
                    diameter: 28
                    iconSize: 12
                    iconColor: Look.alpha(Theme.red, 0.95)
                    fill: Look.alpha(Theme.red, 0.12)
                    tooltip: qsTr("abort_scan")
                    onClicked: root.model.abort(root.primary)
                }
            }

            // The progress: a fraction, a still segment while running without one, nothing
            // for a waiting scan.
            Item {
                id: track
                Layout.fillWidth: true
                implicitHeight: 4
                readonly property real progress: root.primary.progress === undefined || root.primary.progress === null ? -1 : root.primary.progress
                visible: progress >= 0 || root.primary.isQueued !== true
                Rectangle {
                    anchors.fill: parent
                    radius: 2
                    color: Qt.rgba(1, 1, 1, 0.1)
                }
                Rectangle {
                    visible: track.progress >= 0
                    height: 4
                    radius: 2
                    width: root.model.progressFillWidth(track.width, track.progress)
                    Behavior on width { enabled: Look.animate && root.visible; Spring { response: 0.34; dampingFraction: 0.88 } }
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: Look.alpha(root.primary.color || "green", 0.78) }
                        GradientStop { position: 1; color: root.primary.color || "green" }
                    }
                }
                Rectangle {
                    visible: track.progress < 0
                    height: 4
                    radius: 2
                    x: root.model.indeterminateOffset(track.width)
                    width: root.model.indeterminateWidth(track.width)
                    color: root.primary.color || "green"
                    // The still segment glows in its own colour.
                    layer.enabled: visible && root.visible
                    layer.effect: Shadow { shadowColor: Look.alpha(root.primary.color || "green", 0.45); shadowRadius: 5 }
                }
            }

            // The waiting scans, unfolded by the chip: they come down from under the header as
            // they fade in, and go back up as they fade out, with the chip's spring.
            Item {
                id: queueHolder
                readonly property bool unfolded: root.model.isQueueExpanded && root.model.queuedActivities.length > 0
                property real reveal: unfolded ? 1 : 0
                Behavior on reveal { enabled: Look.animate && root.visible; Spring { response: 0.3; dampingFraction: 0.8 } }
                Layout.fillWidth: true
                Layout.preferredHeight: queueList.implicitHeight * Math.max(0, reveal)
                visible: reveal > 0
                clip: true

                ColumnLayout {
                    id: queueList
                    width: parent.width
                    y: -(1 - queueHolder.reveal) * implicitHeight
                    opacity: Math.min(1, Math.max(0, queueHolder.reveal))
                    spacing: 6
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: 1
                        color: Qt.rgba(1, 1, 1, 0.12)
                    }
                    Text {
                        Layout.topMargin: 2
                        text: qsTr("tool_queue_header")
                        font.family: Theme.roundedFontFamily
                        font.pixelSize: 11
                        font.bold: true
                        color: Theme.secondary
                    }
                    Repeater {
                        model: root.model.queuedActivities
                        delegate: RowLayout {
                            required property var modelData
                            Layout.fillWidth: true
                            Layout.topMargin: 2
                            Layout.bottomMargin: 2
                            spacing: 8
                            SymbolIcon {
                                symbol: modelData.icon || "gearshape.2"
                                size: 12
                                weight: Font.DemiBold
                                color: Theme.orange
                                Layout.preferredWidth: 18
                            }
                            Text {
                                Layout.fillWidth: true
                                text: modelData.title
                                elide: Text.ElideRight
                                font.family: Theme.roundedFontFamily
                                font.pixelSize: 12
                                font.weight: Font.Medium
                                color: Theme.primary
                            }
                            Rectangle {
                                implicitWidth: tag.implicitWidth + 12
                                implicitHeight: tag.implicitHeight + 4
                                radius: height / 2
                                color: Look.alpha(Theme.orange, 0.12)
                                Text {
                                    id: tag
                                    anchors.centerIn: parent
                                    text: qsTr("tool_queue_waiting_tag")
                                    font.family: Theme.roundedFontFamily
                                    font.pixelSize: 10
                                    font.weight: Font.DemiBold
                                    color: Look.alpha(Theme.orange, 0.9)
                                }
                            }
                            RoundIconButton {
                                symbol: "arrow.up.right"
                                diameter: 20
                                iconSize: 10
                                iconColor: Theme.secondary
                                fill: Qt.rgba(1, 1, 1, 0.06)
                                onClicked: root.model.open(modelData.target || "")
                            }
                            RoundIconButton {
                                symbol: "xmark"
                                diameter: 20
                                iconSize: 10
                                iconColor: Look.alpha(Theme.red, 0.85)
                                fill: Look.alpha(Theme.red, 0.1)
                                onClicked: root.model.abort(modelData)
                            }
                        }
                    }
                }
            }
        }
    }
}
