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
            objectName: "currentStep"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(520, implicitWidth)
            elide: Text.ElideMiddle
            text: screen.manager ? screen.manager.currentStepText : ""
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
            // Track and arc as shapes: drawn by the scene graph on every frame, no painting of our own.
            Shape {
                anchors.fill: parent
                layer.enabled: Look.transitions && Look.premium
                layer.samples: 4
                layer.effect: PremiumGlow { glowColor: screen.green; active: Look.transitions && Look.premium; glowRadius: 8; glowOpacity: 0.2 }
                ShapePath {
                    strokeColor: Qt.rgba(0.6, 0.6, 0.6, 0.2)
                    strokeWidth: 8
                    fillColor: "transparent"
                    capStyle: ShapePath.FlatCap
                    PathAngleArc { centerX: 60; centerY: 60; radiusX: 56; radiusY: 56; startAngle: 0; sweepAngle: 360 }
                }
                ShapePath {
                    strokeColor: ring.value > 0 ? screen.green : "transparent"
                    strokeWidth: 8
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap
                    PathAngleArc { centerX: 60; centerY: 60; radiusX: 56; radiusY: 56; startAngle: -90; sweepAngle: 360 * ring.value }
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

        Grid {
            objectName: "checklist"
            anchors.horizontalCenter: parent.horizontalCenter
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

        Rectangle {
            objectName: "abortButton"
            visible: !!(screen.manager && screen.manager.showsAbort)
            anchors.horizontalCenter: parent.horizontalCenter
            width: abortRow.implicitWidth + 40
            height: abortRow.implicitHeight + 20
            radius: height / 2
            color: Qt.rgba(Theme.red.r, Theme.red.g, Theme.red.b, abortArea.containsMouse ? 1.0 : 0.8)
            scale: abortArea.containsMouse && Look.transitions ? 1.04 : 1
            Behavior on scale { enabled: Look.animate; Spring { response: 0.3; dampingFraction: 0.7 } }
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
