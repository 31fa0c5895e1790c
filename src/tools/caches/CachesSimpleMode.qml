import QtQuick
import QtQuick.Shapes
import Sorvana.Ui

// The simple mode: the ring of the preset's selection by subcategory with its legend, the
// preset's message, the preset clean button and the Advanced Mode button. The figures are the
// controller's.
Item {
    id: simple
    property QtObject controller: null
    readonly property bool premium: Look.premium
    readonly property color appGreen: Theme.appGreen
    readonly property bool cleaning: controller !== null && controller.isCleaning
    // The glow pulses only while the application is active, transitions are on and the look
    // is premium.
    readonly property bool glowPulse: Look.appActive && Look.transitions && premium

    Column {
        anchors.centerIn: parent
        spacing: 40

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 40

            // The ring: the track, one arc per segment from the top, clockwise, and the total.
            Item {
                id: ring
                objectName: "accumulationRing"
                width: 200; height: 200
                anchors.verticalCenter: parent.verticalCenter
                Shape {
                    anchors.fill: parent
                    antialiasing: true
                    layer.samples: 4
                    ShapePath {
                        strokeColor: Look.alpha(Theme.secondary, 0.2)
                        strokeWidth: 20
                        fillColor: "transparent"
                        PathAngleArc { centerX: 100; centerY: 100; radiusX: 90; radiusY: 90; startAngle: 0; sweepAngle: 360 }
                    }
                }
                Repeater {
                    model: simple.controller ? simple.controller.segments : []
                    delegate: Shape {
                        required property var modelData
                        anchors.fill: parent
                        antialiasing: true
                        layer.samples: 4
                        ShapePath {
                            strokeColor: modelData.color
                            strokeWidth: 20
                            fillColor: "transparent"
                            capStyle: ShapePath.FlatCap
                            PathAngleArc {
                                centerX: 100; centerY: 100; radiusX: 90; radiusY: 90
                                startAngle: -90 + modelData.from * 360
                                sweepAngle: (modelData.to - modelData.from) * 360
                            }
                        }
                    }
                }
                Column {
                    anchors.centerIn: parent
                    spacing: 2
                    PremiumLoadingSpinner {
                        objectName: "presetSpinner"
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: simple.controller !== null && simple.controller.isPresetLoading
                        size: 18; lineWidth: 2.6; tint: simple.appGreen
                    }
                    Item { width: 1; height: 4; visible: simple.controller !== null && simple.controller.isPresetLoading }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: qsTr("caches_title")
                        color: Theme.secondary
                        font.family: Theme.fontFamily; font.pixelSize: Theme.subheadlineSize
                    }
                    Text {
                        objectName: "ringTotal"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: simple.controller ? simple.controller.ringTotalText : ""
                        color: Theme.primary
                        font.family: Theme.fontFamily; font.pixelSize: 36; font.weight: Font.Bold
                    }
                }
            }

            // The legend, one row per segment.
            Column {
                objectName: "accumulationLegend"
                anchors.verticalCenter: parent.verticalCenter
                spacing: 16
                Text {
                    visible: legendRows.count === 0
                    text: qsTr("cache_no_preset_items")
                    color: Theme.secondary
                    font.family: Theme.fontFamily; font.pixelSize: Theme.bodySize
                }
                Repeater {
                    id: legendRows
                    model: simple.controller ? simple.controller.segments : []
                    delegate: Row {
                        required property var modelData
                        spacing: 12
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 14; height: 14; radius: 7
                            color: modelData.color
                        }
                        Column {
                            spacing: 2
                            Text {
                                text: modelData.title
                                color: Theme.primary
                                font.family: Theme.fontFamily; font.pixelSize: Theme.headlineSize; font.weight: Font.DemiBold
                            }
                            Text {
                                objectName: "legendDetail"
                                text: modelData.detail
                                color: Theme.secondary
                                font.family: Theme.fontFamily; font.pixelSize: Theme.subheadlineSize
                            }
                        }
                    }
                }
            }
        }

        Text {
            objectName: "presetMessage"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, simple.width - 60)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: simple.controller ? simple.controller.presetMessage : ""
            color: Theme.secondary
            font.family: Theme.fontFamily; font.pixelSize: Theme.bodySize
        }

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 10
            ModernButton {
                id: presetClean
                objectName: "presetCleanButton"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 200 + leftPadding + rightPadding
                color: simple.controller ? simple.controller.presetColor : simple.appGreen
                enabled: simple.controller !== null && simple.controller.presetCleanEnabled
                onClicked: simple.controller.cleanWithPreset()
                contentItem: Row {
                    spacing: 4
                    PremiumLoadingSpinner {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: simple.cleaning
                        size: 16; lineWidth: 2.4; tint: simple.appGreen
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 200 - (simple.cleaning ? 20 : 0)
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        text: simple.cleaning ? qsTr("cleaning") : (simple.controller ? simple.controller.presetCleanText : "")
                        color: "white"
                        font.family: Theme.fontFamily; font.pixelSize: 14; font.weight: Font.Bold
                    }
                }
                layer.enabled: true
                layer.effect: Shadow {
                    shadowColor: Look.alpha(presetClean.color, simple.glowPulse && glowSwing.strong ? 0.72 : 0.18)
                    shadowRadius: simple.glowPulse && glowSwing.strong ? 18 : 6
                    // Strength and size swing together.
                    Behavior on shadowRadius { enabled: simple.glowPulse; NumberAnimation { duration: 1150; easing.type: Easing.InOutQuad } }
                    Behavior on shadowColor { enabled: simple.glowPulse; ColorAnimation { duration: 1150; easing.type: Easing.InOutQuad } }
                }
                // Swings the glow between its two strengths while it may pulse.
                Timer {
                    id: glowSwing
                    property bool strong: false
                    interval: 1150
                    repeat: true
                    running: simple.glowPulse && simple.visible
                    onTriggered: strong = !strong
                    onRunningChanged: if (!running) strong = false
                }
            }
            ModernButton {
                objectName: "advancedModeButton"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 150 + leftPadding + rightPadding
                color: Qt.rgba(0.85, 0.40, 0.00, 1)
                text: qsTr("advanced_mode")
                enabled: simple.controller !== null && simple.controller.advancedModeEnabled
                onClicked: Look.withTransitionPreference(() => simple.controller.enterAdvancedMode())
            }
        }
    }
}
