import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Sorvana.Ui

// The intro card a tool screen shows before the tool: symbol, name, description, the start button
// and the "Don't show this introduction again" box, over the detail background. With
// `requiresConfirmation` the start button first asks whether to run the scan again (a glass
// panel in the premium look, a dialog in others). `started` is emitted once the tool is to run,
// after its key went into the session set of started intros.
Item {
    id: root

    property string title
    property var sessionKey: undefined
    property string description
    property string icon: "sparkles"
    property color color: Theme.appGreen
    // The screen's "skipIntro_<tool>" key, written by the check box.
    property BoolSetting skipIntroSetting
    property bool requiresConfirmation: false
    property string confirmationTitle: qsTr("tool_intro_redo_title")
    property string confirmationMessage: qsTr("tool_intro_redo_message")
    property string premiumConfirmationMessage: qsTr("tool_intro_redo_premium_message")
    property string confirmActionTitle: qsTr("tool_intro_redo_action")
    property string actionTitle: qsTr("tool_intro_start_analysis")
    property bool animateEntrance: true
    property Component headerAccessory: null

    property string appVisual: Look.appVisual
    readonly property bool premiumLook: appVisual === "premium"
    property bool pulseAnimation: false
    property bool isAppActive: Look.appActive
    property bool isHoveringAction: false
    property bool isEntranceVisible: false
    readonly property bool showRedoConfirmation: controller.showRedoConfirmation
    readonly property alias controller: controller
    readonly property Item actionButton: action

    signal started()

    function applyPulseRule() { pulseAnimation = ToolIntroRules.pulses(isAppActive, premiumLook, Look.transitions) }
    function dismissQuestion() {
        overlay.animated = Look.transitions
        controller.dismiss()
    }

    ToolIntroController {
        id: controller
        title: root.title
        sessionKey: root.sessionKey
        requiresConfirmation: root.requiresConfirmation
        premium: root.premiumLook
        onStarted: root.started()
        onShowRedoConfirmationChanged: if (showRedoConfirmation) overlay.animated = false
    }

    Component.onCompleted: {
        if (!animateEntrance || !Look.transitions) {
            isEntranceVisible = true
        } else {
            isEntranceVisible = false
            entranceTimer.start()
        }
        applyPulseRule()
    }
    Component.onDestruction: { isEntranceVisible = false; pulseAnimation = false }
    // Hidden and shown again counts as disappearing and appearing.
    onVisibleChanged: {
        if (visible) {
            isEntranceVisible = !animateEntrance || !Look.transitions
            if (!isEntranceVisible)
                entranceTimer.restart()
            applyPulseRule()
        } else {
            entranceTimer.stop()
            isEntranceVisible = false
            pulseAnimation = false
        }
    }
    Timer { id: entranceTimer; interval: 100; onTriggered: root.isEntranceVisible = true }
    onIsAppActiveChanged: { if (isAppActive) applyPulseRule(); else pulseAnimation = false }
    onPremiumLookChanged: applyPulseRule()
    Connections {
        target: Look
        function onTransitionsChanged() {
            if (Look.transitions) {
                root.applyPulseRule()
            } else {
                root.pulseAnimation = false
                root.isHoveringAction = false
            }
        }
    }

    // Hidden until the entrance plays; everything shows at once without it.
    readonly property bool hiddenForEntrance: animateEntrance && !isEntranceVisible

    Item {
        id: card
        anchors.fill: parent

        ZirezuvDetailBackground {
            anchors.fill: parent
            appGreen: Theme.appGreen
        }

        ColumnLayout {
            anchors.fill: parent
            spacing: 32

            Item { Layout.fillHeight: true }

            Rectangle {
                id: symbolDisc
                objectName: "symbol"
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: glyph.implicitHeight + 64
                implicitHeight: implicitWidth
                radius: width / 2
                color: Look.alpha(root.color, 0.1)
                opacity: root.hiddenForEntrance ? 0 : 1
                scale: root.hiddenForEntrance ? 0.01 : 1
                Behavior on opacity { enabled: Look.animate; Spring { response: 0.6; dampingFraction: 0.6 } }
                Behavior on scale { enabled: Look.animate; Spring { response: 0.6; dampingFraction: 0.6 } }
                layer.enabled: true
                layer.effect: PremiumGlow { glowColor: root.color; active: root.premiumLook; glowRadius: 18; glowOpacity: 0.42 }
                SymbolIcon {
                    id: glyph
                    anchors.centerIn: parent
                    width: implicitHeight
                    symbol: root.icon
                    size: 64
                    color: root.color
                }
            }

            Column {
                id: texts
                objectName: "texts"
                Layout.alignment: Qt.AlignHCenter
                spacing: 16
                opacity: root.hiddenForEntrance ? 0 : 1
                transform: Translate { y: root.hiddenForEntrance ? 20 : 0
                    Behavior on y { enabled: Look.animate; SequentialAnimation { PauseAnimation { duration: 100 } NumberAnimation { duration: 600; easing.type: Easing.OutQuad } } } }
                Behavior on opacity { enabled: Look.animate; SequentialAnimation { PauseAnimation { duration: 100 } NumberAnimation { duration: 600; easing.type: Easing.OutQuad } } }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.title
                    font.family: Theme.fontFamily
                    font.pixelSize: 32
                    font.bold: true
                    color: Theme.primary
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(400, implicitWidth)
                    text: root.description
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.title3Size
                    color: Theme.secondary
                }
            }

            T.AbstractButton {
                id: action
                objectName: "actionButton"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 16
                hoverEnabled: true
                focusPolicy: Qt.StrongFocus
                leftPadding: 40
                rightPadding: 40
                topPadding: 14
                bottomPadding: 14
                implicitWidth: implicitContentWidth + leftPadding + rightPadding
                implicitHeight: implicitContentHeight + topPadding + bottomPadding
                onClicked: controller.pressAction()
                onHoveredChanged: root.isHoveringAction = hovered && Look.transitions
                Accessible.name: root.actionTitle

                // 0 to 1: how much of the glow shows; it swings while the pulse runs, and the
                // pointer's arrival and departure spring it in and out as they do the scale. The
                // swing moves only the glow, which the software renderer does not draw: there it
                // would draw the window sixty times a second with nothing changed.
                property real pulsePhase: 0
                property real hoverGlow: root.isHoveringAction ? 1 : 0
                Behavior on hoverGlow { enabled: Look.animate; Spring { response: 0.3; dampingFraction: 0.7 } }
                readonly property real glowAmount: Math.max(hoverGlow, pulsePhase)
                readonly property bool glowDrawn: GraphicsInfo.api !== GraphicsInfo.Unknown && GraphicsInfo.api !== GraphicsInfo.Software
                SequentialAnimation on pulsePhase {
                    running: root.pulseAnimation && Look.transitions && action.glowDrawn
                    loops: Animation.Infinite
                    NumberAnimation { to: 1; duration: 1500; easing.type: Easing.InOutQuad }
                    NumberAnimation { to: 0; duration: 1500; easing.type: Easing.InOutQuad }
                    onRunningChanged: if (!running) action.pulsePhase = 0
                }

                opacity: root.hiddenForEntrance ? 0 : 1
                transform: Translate { y: root.hiddenForEntrance ? 20 : 0
                    Behavior on y { enabled: Look.animate; SequentialAnimation { PauseAnimation { duration: 200 } NumberAnimation { duration: 600; easing.type: Easing.OutQuad } } } }
                Behavior on opacity { enabled: Look.animate; SequentialAnimation { PauseAnimation { duration: 200 } NumberAnimation { duration: 600; easing.type: Easing.OutQuad } } }
                scale: Look.transitions && root.isHoveringAction ? 1.05 : 1
                Behavior on scale { enabled: Look.animate; Spring { response: 0.3; dampingFraction: 0.7 } }

                contentItem: Text {
                    text: root.actionTitle
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.headlineSize
                    font.weight: Font.DemiBold
                    color: "white"
                    horizontalAlignment: Text.AlignHCenter
                }
                background: Rectangle {
                    radius: height / 2
                    color: root.color
                    layer.enabled: true
                    layer.effect: Shadow {
                        shadowColor: root.premiumLook ? Look.alpha(root.color, 0.6 * action.glowAmount) : "transparent"
                        shadowRadius: 15 * action.glowAmount
                    }
                }
            }

            Item { Layout.fillHeight: true }

            PremiumIntroSkipToggle {
                id: skipToggle
                objectName: "skipToggle"
                Layout.alignment: Qt.AlignHCenter
                Layout.bottomMargin: 32
                title: qsTr("tool_intro_do_not_show_again")
                isOn: root.skipIntroSetting.value
                tint: root.color
                appVisual: root.appVisual
                onToggledTo: (value) => root.skipIntroSetting.value = value
                opacity: root.hiddenForEntrance ? 0 : 1
                transform: Translate { y: root.hiddenForEntrance ? 20 : 0
                    Behavior on y { enabled: Look.animate; SequentialAnimation { PauseAnimation { duration: 300 } NumberAnimation { duration: 600; easing.type: Easing.OutQuad } } } }
                Behavior on opacity { enabled: Look.animate; SequentialAnimation { PauseAnimation { duration: 300 } NumberAnimation { duration: 600; easing.type: Easing.OutQuad } } }
            }
        }

        Loader {
            anchors.top: parent.top
            anchors.topMargin: 24
            anchors.right: parent.right
            anchors.rightMargin: 30
            sourceComponent: root.headerAccessory
            opacity: root.hiddenForEntrance ? 0 : 1
            transform: Translate { y: root.hiddenForEntrance ? -10 : 0
                Behavior on y { enabled: Look.animate; SequentialAnimation { PauseAnimation { duration: 100 } NumberAnimation { duration: 500; easing.type: Easing.OutQuad } } } }
            Behavior on opacity { enabled: Look.animate; SequentialAnimation { PauseAnimation { duration: 100 } NumberAnimation { duration: 500; easing.type: Easing.OutQuad } } }
        }
    }

    // The question in the premium look.
    Item {
        id: overlay
        objectName: "redoOverlay"
        property bool animated: false
        anchors.fill: parent
        z: 300
        visible: opacity > 0
        KeyboardFocus.modal: controller.premiumQuestionShown
        KeyboardFocus.defaultControl: confirmButton
        KeyboardFocus.onEscapePressed: root.dismissQuestion()
        opacity: controller.premiumQuestionShown ? 1 : 0
        scale: controller.premiumQuestionShown ? 1 : 0.96
        Behavior on opacity { enabled: overlay.animated; NumberAnimation { duration: 350; easing.type: Easing.InOutQuad } }
        Behavior on scale { enabled: overlay.animated; NumberAnimation { duration: 350; easing.type: Easing.InOutQuad } }

        Rectangle {
            id: dimming
            objectName: "dimming"
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 0.38)
            // It takes the hover too: nothing under the question answers the pointer.
            MouseArea { anchors.fill: parent; hoverEnabled: true; onClicked: root.dismissQuestion() }
        }

        Item {
            id: panel
            objectName: "redoPanel"
            anchors.centerIn: parent
            width: 380
            height: panelColumn.implicitHeight + 48
            layer.enabled: overlay.visible
            layer.effect: Shadow { shadowColor: Qt.rgba(0, 0, 0, 0.32); shadowRadius: 24; offsetY: 12 }
            // Swallows taps so they do not reach the dimming layer.
            MouseArea { anchors.fill: parent }

            // The material blurs the card beneath it where the scene graph draws on the graphics
            // chip. Under the software renderer there is no blur and no rounded mask: the panel is
            // then the material's grey, rounded and nearly opaque, so the card's title and text do
            // not show through the question.
            readonly property bool materialDrawn: GraphicsInfo.api !== GraphicsInfo.Unknown && GraphicsInfo.api !== GraphicsInfo.Software
            Rectangle {
                objectName: "redoPanelPlain"
                anchors.fill: parent
                visible: !panel.materialDrawn
                radius: 18
                color: Qt.rgba(0.16, 0.16, 0.17, 0.96)
            }
            Rectangle {
                id: panelShape
                anchors.fill: parent
                visible: panel.materialDrawn
                radius: 18
                color: "transparent"
                clip: true
                VisualEffectView {
                    anchors.fill: parent
                    material: VisualEffectView.Popover
                    blendingMode: VisualEffectView.WithinWindow
                    fallbackColor: Theme.windowBackground
                    backdrop: card
                    layer.enabled: true
                    layer.effect: RoundedMask { cornerRadius: 18 }
                }
            }
            Rectangle {
                anchors.fill: parent
                radius: 18
                color: "transparent"
                border.width: 1
                border.color: Look.alpha(root.color, 0.22)
            }

            Column {
                id: panelColumn
                x: 24
                y: 24
                width: parent.width - 48
                spacing: 18
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: redoGlyph.implicitHeight + 36
                    height: width
                    radius: width / 2
                    color: Look.alpha(root.color, 0.12)
                    layer.enabled: true
                    layer.effect: PremiumGlow { glowColor: root.color; active: true; glowRadius: 16; glowOpacity: 0.35 }
                    SymbolIcon {
                        id: redoGlyph
                        anchors.centerIn: parent
                        symbol: "arrow.triangle.2.circlepath"
                        size: 40
                        weight: Font.DemiBold
                        color: root.color
                    }
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: root.confirmationTitle
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.title2Size
                    font.bold: true
                    color: Theme.primary
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: root.premiumConfirmationMessage
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.bodySize
                    color: Theme.secondary
                }
                Row {
                    id: buttons
                    width: parent.width
                    spacing: 12
                    readonly property real buttonWidth: Math.max(cancelButton.implicitWidth, confirmButton.implicitWidth)
                    anchors.horizontalCenter: parent.horizontalCenter
                    ModernButton {
                        id: cancelButton
                        objectName: "cancelButton"
                        width: (buttons.width - buttons.spacing) / 2
                        text: qsTr("cancel")
                        font.weight: Font.DemiBold
                        color: Look.alpha(Theme.secondary, 0.5)
                        onClicked: root.dismissQuestion()
                    }
                    ModernButton {
                        id: confirmButton
                        objectName: "confirmButton"
                        width: (buttons.width - buttons.spacing) / 2
                        text: root.confirmActionTitle
                        font.weight: Font.DemiBold
                        color: root.color
                        onClicked: controller.confirm()
                    }
                }
            }
        }
    }

    // The question in other looks.
    RedoConfirmationDialog {
        id: systemDialog
        objectName: "redoDialog"
        parent: root
        title: root.confirmationTitle
        message: root.confirmationMessage
        confirmActionTitle: root.confirmActionTitle
        isPresented: controller.systemQuestionShown
        onConfirmRequested: controller.confirm()
        onCancelRequested: controller.dismiss()
    }
}
