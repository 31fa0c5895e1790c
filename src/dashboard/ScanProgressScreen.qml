import QtQuick
import QtQuick.Shapes
import Sorvana.Core
import Sorvana.Ui

// While a scan or a one-click cleanup runs: what is being done to the machine, how far it has
// come, the tools waiting, running and done, and the one way out, which asks every scan and the
// cleanup to stop.
Item {
    id: screen
    property QtObject manager: null
    readonly property bool cleaning: !!(manager && manager.isBulkCleaning)
    readonly property color green: Theme.appGreen

    Column {
        id: header
        anchors.top: parent.top
        anchors.topMargin: 40
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8
        Text {
            objectName: "progressTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: Strings.format(qsTr(screen.cleaning ? "cleaning_device_title_format" : "analyzing_device_title_format"),
                [screen.manager ? screen.manager.deviceName : "Mac"])
            color: Theme.primary
            font.family: Theme.fontFamily
            font.pixelSize: 32
            font.bold: true
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr(screen.cleaning ? "cleaning_device_subtitle" : "analyzing_device_subtitle")
            color: Theme.secondary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.title3Size
        }
        Text {
            id: currentStep
            objectName: "currentStep"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(520, implicitWidth)
            elide: Text.ElideMiddle
            text: screen.manager ? screen.manager.currentStepText : ""
            // A new step fades the old text out and the new one in.
            Behavior on text {
                enabled: Look.animate
                SequentialAnimation {
                    NumberAnimation { target: currentStep; property: "opacity"; to: 0; duration: 100; easing.type: Easing.InOutQuad }
                    PropertyAction { target: currentStep; property: "text" }
                    NumberAnimation { target: currentStep; property: "opacity"; to: 1; duration: 100; easing.type: Easing.InOutQuad }
                }
            }
            color: Look.alpha(screen.green, 0.95)
            font.family: Theme.fontFamily
            font.pixelSize: 20
            font.weight: Font.Medium
        }
        Rectangle {
            objectName: "freedSoFar"
            visible: screen.cleaning
            anchors.horizontalCenter: parent.horizontalCenter
            width: freed.implicitWidth + 28
            height: freed.implicitHeight + 12
            radius: height / 2
            color: Look.alpha(screen.green, 0.14)
            Text {
                id: freed
                anchors.centerIn: parent
                text: Strings.format(qsTr("cleaning_freed_so_far_format"), [Strings.byteCount(screen.manager ? screen.manager.cleanedBytesSoFar : 0)])
                color: screen.green
                font.family: Theme.fontFamily
                font.pixelSize: 15
                font.bold: true
            }
        }
    }

    Column {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: header.height / 2 + 10
        spacing: 32

        // The ring: the share of tracked tools that are done.
        Item {
            id: ring
            objectName: "progressRing"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 120
            height: 120
            property real value: screen.manager ? screen.manager.progressValue : 0
            Behavior on value { enabled: Look.animate; NumberAnimation { duration: 350; easing.type: Easing.InOutQuad } }
            // The pulse of the glass look: while the application is active and transitions are
            // on, the arc's shadow and glow swell and ebb, 1.5 s each way. Only the glow moves, so
            // it runs only where the glow is drawn (not under the software renderer) and while
            // the visual effects are on.
            readonly property bool pulse: Look.appActive && Look.transitions && Look.premium
            readonly property bool glowDrawn: GraphicsInfo.api !== GraphicsInfo.Unknown && GraphicsInfo.api !== GraphicsInfo.Software
            property real pulsePhase: pulse ? 1 : 0
            SequentialAnimation on pulsePhase {
                running: ring.pulse && ring.glowDrawn && Look.visualEffects
                loops: Animation.Infinite
                NumberAnimation { from: 0; to: 1; duration: 1500; easing.type: Easing.InOutQuad }
                NumberAnimation { from: 1; to: 0; duration: 1500; easing.type: Easing.InOutQuad }
            }
            // Track and arc as shapes: drawn by the scene graph on every frame, no painting of our own.
            Shape {
                anchors.fill: parent
                ShapePath {
                    strokeColor: Look.alpha(Theme.secondary, 0.2)
                    strokeWidth: 8
                    fillColor: "transparent"
                    capStyle: ShapePath.FlatCap
                    PathAngleArc { centerX: 60; centerY: 60; radiusX: 56; radiusY: 56; startAngle: 0; sweepAngle: 360 }
                }
            }
            // The arc glows in the glass look and always casts a green shadow around itself.
            Item {
                anchors.fill: parent
                layer.enabled: Look.transitions && Look.premium
                layer.effect: PremiumGlow {
                    glowColor: screen.green; active: Look.transitions && Look.premium
                    glowRadius: 8 + 10 * ring.pulsePhase; glowOpacity: 0.2 + 0.35 * ring.pulsePhase
                }
                Shape {
                    anchors.fill: parent
                    layer.enabled: ring.value > 0
                    layer.samples: 4
                    layer.effect: Shadow {
                        shadowColor: Look.alpha(screen.green, Look.transitions ? 0.2 + 0.6 * ring.pulsePhase : 0.15)
                        shadowRadius: Look.transitions ? 5 + 10 * ring.pulsePhase : 5
                    }
                    ShapePath {
                        strokeColor: ring.value > 0 ? screen.green : "transparent"
                        strokeWidth: 8
                        fillColor: "transparent"
                        capStyle: ShapePath.RoundCap
                        PathAngleArc { centerX: 60; centerY: 60; radiusX: 56; radiusY: 56; startAngle: -90; sweepAngle: 360 * ring.value }
                    }
                }
            }
            Text {
                anchors.centerIn: parent
                text: (screen.manager ? screen.manager.progressPercent : 0) + "%"
                color: Theme.primary
                font.family: Theme.fontFamily
                font.pixelSize: 28
                font.bold: true
            }
        }

        // The checklist and the abort button each keep 16 more above them.
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: checklist.width
            height: checklist.height + 16
            Grid {
                id: checklist
                objectName: "checklist"
                y: 16
                columns: 2
                columnSpacing: 16
                rowSpacing: 14
                Repeater {
                    model: screen.manager ? screen.manager.checklist : []
                    delegate: ChecklistItem {
                        required property var modelData
                        title: modelData.title
                        status: modelData.status
                        isActive: modelData.isActive
                    }
                }
            }
        }

        // The abort button, with its 16 above, while some tool of the run is not done. Shown by
        // the figure itself: an item's `visible` reads false while its parent is hidden, so a
        // wrapper that followed its child's would never come back once hidden.
        Item {
            visible: !!(screen.manager && screen.manager.showsAbort)
            anchors.horizontalCenter: parent.horizontalCenter
            width: abortButton.width
            height: abortButton.height + 16
            Item {
                id: abortButton
                objectName: "abortButton"
                y: 16
                width: abortRow.implicitWidth + 40
                height: abortRow.implicitHeight + 20
                readonly property bool hovered: abortArea.containsMouse
                scale: hovered && Look.transitions ? 1.04 : 1
                Behavior on scale { enabled: Look.animate; Spring { response: 0.3; dampingFraction: 0.7 } }
                // In the glass look a red glow under the pointer, around the button and its shadow.
                layer.enabled: Look.transitions && Look.premium && hovered
                layer.effect: PremiumGlow { glowColor: Theme.red; active: Look.transitions && Look.premium && abortButton.hovered; glowRadius: 8; glowOpacity: 0.28 }
                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: Qt.rgba(Theme.red.r, Theme.red.g, Theme.red.b, abortButton.hovered ? 1.0 : 0.8)
                    // A red shadow, deeper under the pointer.
                    layer.enabled: true
                    layer.effect: Shadow {
                        shadowColor: Look.alpha(Theme.red, abortButton.hovered ? 0.4 : 0.06)
                        shadowRadius: abortButton.hovered ? 8 : 2; offsetY: abortButton.hovered ? 2 : 1
                    }
                }
                Row {
                    id: abortRow
                    anchors.centerIn: parent
                    spacing: 6
                    SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "xmark.octagon.fill"; size: Theme.bodySize; color: "white" }
                    Text {
                        text: qsTr(screen.cleaning ? "cancel_cleanup" : "abort_scan")
                        color: "white"
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.bodySize
                        font.weight: Font.Medium
                    }
                }
                PressArea {
                    id: abortArea
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: if (screen.manager) screen.manager.requestAbort()
                }
            }
        }
    }
}
