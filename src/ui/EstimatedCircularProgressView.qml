import QtQuick
import QtQuick.Templates as T
import Sorvana.Ui

// The ring of a scan that cannot measure itself: it fills along an estimate of
// `estimatedDuration` seconds and stops short of full; a measured `externalProgress` (a number,
// or null for none) replaces the estimate. Below it the message, an optional second line and the
// "Abort" button, which only emits `aborted`.
Item {
    id: root

    property string message
    property var subMessage: undefined
    property color color: Theme.appGreen
    property real estimatedDuration: 10
    property var externalProgress: null
    property string appVisual: Look.appVisual
    readonly property bool premiumLook: appVisual === "premium"
    readonly property real progress: model.progress
    readonly property alias model: model
    property bool isHoveringAbort: false

    signal aborted()

    implicitWidth: 560
    implicitHeight: content.implicitHeight

    EstimatedProgressModel {
        id: model
        estimatedDuration: root.estimatedDuration
        externalProgress: root.externalProgress
        transitions: Look.transitions
        active: root.visible
    }

    Column {
        id: content
        anchors.centerIn: parent
        spacing: 18

        Item {
            id: ring
            objectName: "ring"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 150
            height: 150 + 14

            // What the ring draws; follows the model, eased over the time it asks for.
            property real shown: model.progress
            Behavior on shown {
                enabled: Look.animate && model.animationDuration > 0
                NumberAnimation { duration: model.animationDuration; easing.type: Easing.InOutQuad }
            }
            onShownChanged: arcCanvas.requestPaint()

            // Both strokes are centred on the circle of the 150-point frame, so they reach half a
            // line width beyond it; the canvases are that much larger.
            Canvas {
                id: trackCanvas
                x: -7
                y: -7
                width: 164
                height: 164
                onPaint: {
                    const ctx = getContext("2d")
                    ctx.reset()
                    ctx.lineWidth = 14
                    ctx.lineCap = "butt"
                    ctx.strokeStyle = Look.alpha(Theme.secondary, 0.18)
                    ctx.beginPath()
                    ctx.arc(82, 82, 75, 0, 2 * Math.PI)
                    ctx.stroke()
                }
            }
            Item {
                x: -7
                y: -7
                width: 164
                height: 164
                layer.enabled: true
                layer.effect: PremiumGlow { glowColor: root.color; active: root.premiumLook; glowRadius: 10; glowOpacity: 0.34 }
                Canvas {
                    id: arcCanvas
                    anchors.fill: parent
                    onPaint: {
                        const ctx = getContext("2d")
                        ctx.reset()
                        const p = Math.max(0, Math.min(1, ring.shown))
                        if (p <= 0)
                            return
                        ctx.lineWidth = 14
                        ctx.lineCap = "round"
                        ctx.strokeStyle = root.color
                        ctx.beginPath()
                        ctx.arc(82, 82, 75, -Math.PI / 2, -Math.PI / 2 + p * 2 * Math.PI)
                        ctx.stroke()
                    }
                }
            }
            Text {
                objectName: "percent"
                x: 0
                width: 150
                y: (150 - height) / 2
                horizontalAlignment: Text.AlignHCenter
                text: model.percentText
                font.family: Theme.roundedFontFamily
                font.pixelSize: 28
                font.bold: true
                color: Theme.primary
            }
        }

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 560
            spacing: 6
            Item { width: 1; height: Math.max(0, 50 - texts.implicitHeight) / 2; visible: height > 0 }
            Column {
                id: texts
                width: parent.width
                spacing: 6
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: root.message
                    font.family: Theme.fontFamily
                    font.pixelSize: 18
                    font.weight: Font.DemiBold
                    color: Theme.secondary
                }
                Text {
                    visible: root.subMessage !== undefined && root.subMessage !== null
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(420, implicitWidth)
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    text: visible ? root.subMessage : ""
                    font.family: Theme.fontFamily
                    font.pixelSize: 15
                    color: Look.alpha(Theme.secondary, 0.8)
                }
            }
        }

        T.AbstractButton {
            id: abort
            objectName: "abortButton"
            anchors.horizontalCenter: parent.horizontalCenter
            topInset: 4
            topPadding: 4 + 8
            bottomPadding: 8
            hoverEnabled: true
            focusPolicy: Qt.StrongFocus
            implicitWidth: 128
            implicitHeight: implicitContentHeight + topPadding + bottomPadding
            onClicked: root.aborted()
            onHoveredChanged: root.isHoveringAbort = hovered
            Accessible.name: qsTr("abort")

            scale: root.isHoveringAbort ? 1.035 : 1
            Behavior on scale { enabled: Look.animate; Spring { response: 0.3; dampingFraction: 0.82 } }

            contentItem: Text {
                text: qsTr("abort")
                horizontalAlignment: Text.AlignHCenter
                font.family: Theme.roundedFontFamily
                font.pixelSize: Theme.bodySize
                font.bold: true
                color: "white"
            }
            background: Item {
                layer.enabled: true
                layer.effect: PremiumGlow { glowColor: Theme.red; active: root.premiumLook && root.isHoveringAbort; glowRadius: 8; glowOpacity: 0.25 }
                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: Look.alpha(Theme.red, 0.85)
                    layer.enabled: true
                    layer.effect: Shadow {
                        shadowColor: Look.alpha(Theme.red, 0.3)
                        shadowRadius: root.isHoveringAbort ? 9 : 4
                        offsetY: root.isHoveringAbort ? 3 : 2
                        Behavior on shadowRadius { enabled: Look.animate; Spring { response: 0.3; dampingFraction: 0.82 } }
                        Behavior on offsetY { enabled: Look.animate; Spring { response: 0.3; dampingFraction: 0.82 } }
                    }
                }
            }
        }
    }
}
