import QtQuick
import QtQuick.Shapes
import Sorvana.Ui
import Sorvana.Tools.Shredder

Item {
    property Item screen: null // the ShredderView (a component in its own file does not see its ids)
    id: overlay
    objectName: "progressOverlay"
    // While it runs, no key reaches the screen under it.
    KeyboardFocus.modal: visible
    Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, screen.premium ? 0.32 : 0.12) }
    MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; hoverEnabled: true; onWheel: (wheel) => wheel.accepted = true }
    Item {
        anchors.centerIn: parent
        width: Math.max(300, progressColumn.implicitWidth) + 56
        height: progressColumn.implicitHeight + 56
        Rectangle {
            anchors.fill: parent
            radius: 18
            color: screen.premium ? "transparent" : Theme.windowBackground
            layer.enabled: true
            layer.effect: Shadow { shadowColor: Qt.rgba(0, 0, 0, 0.22); shadowRadius: 24; offsetY: 12 }
            VisualEffectView {
                anchors.fill: parent
                visible: screen.premium
                material: VisualEffectView.Popover
                blendingMode: VisualEffectView.WithinWindow
                fallbackColor: Theme.windowBackground
                layer.enabled: true
                layer.effect: RoundedMask { cornerRadius: 18 }
            }
            Rectangle { anchors.fill: parent; radius: 18; visible: screen.premium; color: Look.alpha(screen.deepSurface, 0.7) }
        }
        Column {
            id: progressColumn
            anchors.centerIn: parent
            spacing: 16
            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 86
                height: 86
                Shape {
                    anchors.fill: parent
                    ShapePath {
                        strokeColor: Look.alpha(screen.appGreen, 0.16)
                        strokeWidth: 8
                        fillColor: "transparent"
                        capStyle: ShapePath.FlatCap
                        PathAngleArc { centerX: 43; centerY: 43; radiusX: 39; radiusY: 39; startAngle: 0; sweepAngle: 360 }
                    }
                    ShapePath {
                        strokeColor: screen.appGreen
                        strokeWidth: 8
                        fillColor: "transparent"
                        capStyle: ShapePath.RoundCap
                        PathAngleArc {
                            centerX: 43; centerY: 43; radiusX: 39; radiusY: 39
                            startAngle: -90
                            sweepAngle: 360 * ShredderText.ringFraction(screen.manager ? screen.manager.shredProgress : 0)
                        }
                    }
                }
                Text {
                    objectName: "percentText"
                    anchors.centerIn: parent
                    text: ShredderText.percentText(screen.manager ? screen.manager.shredProgress : 0)
                    font.family: Theme.fontFamily
                    font.pixelSize: 18
                    font.bold: true
                    color: Theme.primary
                }
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("shredding")
                font.family: Theme.fontFamily
                font.pixelSize: Theme.headlineSize
                font.weight: Font.DemiBold
                color: Theme.primary
            }
            ProgressLine { text: screen.manager ? ShredderText.passLine(screen.manager.selectedPasses, screen.manager.currentPass) : "" }
            ProgressLine { text: screen.manager ? ShredderText.queueLine(screen.manager.processedFiles, screen.manager.totalFilesToShred) : "" }
            ProgressLine { width: 300; elide: Text.ElideMiddle; text: screen.manager ? screen.manager.currentShreddingFile : "" }
            ProgressLine { text: screen.manager ? ShredderText.estimateLine(screen.manager.estimatedTotalSeconds) : "" }
        }
    }

    component ProgressLine: Text {
        anchors.horizontalCenter: parent.horizontalCenter
        horizontalAlignment: Text.AlignHCenter
        font.family: Theme.fontFamily
        font.pixelSize: Theme.captionSize
        color: Theme.secondary
    }
}
