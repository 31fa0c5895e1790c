import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui
import Sorvana.Achievements

// The About screen: the icon that tilts towards the pointer, name, version, description,
// copyright, the made-in line (five taps on it throw confetti), the maker's mark, the thanks and
// the hint, with three round link buttons in the header.
Item {
    id: view
    property QtObject manager: null // routed screens are handed one; this screen keeps its own state
    // The main window's state (its scan queue), given by the detail pane when the screen is made.
    property QtObject windowState: null

    readonly property bool animated: AppSettings.enableTransitions.value === true
    readonly property color appGreen: Qt.rgba(0.12, 0.65, 0.25, 1)
    property bool isVisible: false

    AboutScreenState { id: about }
    // One tap on the made-in line.
    function tapFlag() { about.handleFlagTap() }

    Component.onCompleted: {
        isVisible = false
        if (animated)
            appearTimer.start()
        else
            isVisible = true
    }
    Timer { id: appearTimer; interval: 80; onTriggered: view.isVisible = true }

    ZirezuvDetailBackground { anchors.fill: parent; appGreen: view.appGreen }
    // Faint dots rising behind everything, only while transitions are on; they take no pointer
    // events.
    Loader {
        anchors.fill: parent
        active: view.animated
        enabled: false
        sourceComponent: FloatingParticles { objectName: "floatingParticles" }
    }

    // The header's link buttons, at the top trailing corner.
    Row {
        anchors.top: parent.top
        anchors.topMargin: 16
        anchors.right: parent.right
        anchors.rightMargin: 16
        spacing: 10
        z: 2
        Repeater {
            model: [
                { which: "repository", tooltip: "GitHub", symbol: "", delay: 40 },
                { which: "cask", tooltip: "Homebrew Cask", symbol: "mug.fill", delay: 70 },
                { which: "support", tooltip: qsTr("about_support_tooltip"), symbol: "envelope", delay: 100 },
            ]
            AboutCircularHeaderButton {
                required property var modelData
                objectName: "link_" + modelData.which
                // A link whose address is not set is not offered.
                visible: about.hasLink(modelData.which)
                tint: view.appGreen
                appVisual: AppSettings.appVisual.value
                tooltip: modelData.tooltip
                symbol: modelData.symbol
                onClicked: about.openLink(modelData.which)
                GitHubLogoShape {
                    objectName: "repositoryLogo"
                    anchors.fill: parent
                    visible: modelData.which === "repository"
                    color: view.appGreen
                }
                opacity: view.isVisible ? 1 : 0
                transform: Scale {
                    origin.x: 17; origin.y: 17
                    xScale: view.isVisible ? 1 : 0.01
                    yScale: view.isVisible ? 1 : 0.01
                    Behavior on xScale { enabled: view.animated; SequentialAnimation { PauseAnimation { duration: modelData.delay } Spring { response: 0.6; dampingFraction: 0.6 } } }
                    Behavior on yScale { enabled: view.animated; SequentialAnimation { PauseAnimation { duration: modelData.delay } Spring { response: 0.6; dampingFraction: 0.6 } } }
                }
                Behavior on opacity { enabled: view.animated; SequentialAnimation { PauseAnimation { duration: modelData.delay } Spring { response: 0.6; dampingFraction: 0.6 } } }
            }
        }
    }

    // A block that fades in and rises 20 points after its delay.
    component Entering: Item {
        property int delay: 0
        opacity: view.isVisible ? 1 : 0
        transform: Translate { y: view.isVisible ? 0 : 20; Behavior on y { enabled: view.animated; SequentialAnimation { PauseAnimation { duration: delay } NumberAnimation { duration: 600; easing.type: Easing.OutCubic } } } }
        Behavior on opacity { enabled: view.animated; SequentialAnimation { PauseAnimation { duration: delay } NumberAnimation { duration: 600; easing.type: Easing.OutCubic } } }
    }

    Column {
        id: content
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: -40
        width: parent.width
        spacing: 12

        // The application's icon, tilting about the axis across the pointer's direction; its
        // shadow moves away from the pointer.
        Item {
            id: iconFrame
            objectName: "appIcon"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 128
            height: 128
            visible: appIcon.status === Image.Ready
            // The pointer's offset from the centre, a fifth of it, following it with a spring.
            property real dx: hover.hovered ? (hover.point.position.x - width / 2) / 5 : 0
            property real dy: hover.hovered ? (hover.point.position.y - height / 2) / 5 : 0
            Behavior on dx { Spring { response: 0.3; dampingFraction: 0.8 } }
            Behavior on dy { Spring { response: 0.3; dampingFraction: 0.8 } }
            HoverHandler { id: hover }
            Item {
                anchors.fill: parent
                scale: view.isVisible ? 1 : 0.01
                Behavior on scale { enabled: view.animated; Spring { response: 0.6; dampingFraction: 0.6 } }
                layer.enabled: true
                layer.effect: PremiumGlow { glowColor: view.appGreen; active: true; glowRadius: 22; glowOpacity: 0.42 }
                transform: Rotation {
                    origin.x: 64; origin.y: 64
                    axis { x: -iconFrame.dy; y: iconFrame.dx; z: 0 }
                    angle: Math.hypot(iconFrame.dx, iconFrame.dy)
                }
                Image {
                    id: appIcon
                    anchors.fill: parent
                    source: "qrc:/Sorvana/App/resources/AppIcon.svg"
                    sourceSize: Qt.size(256, 256)
                    fillMode: Image.PreserveAspectFit
                    layer.enabled: true
                    layer.effect: Shadow {
                        objectName: "iconShadow"
                        shadowColor: Qt.rgba(0, 0, 0, 0.2)
                        shadowRadius: 10
                        offsetX: -iconFrame.dx
                        offsetY: 5 - iconFrame.dy
                    }
                }
            }
        }

        Entering {
            delay: 200
            width: parent.width
            height: titleBlock.implicitHeight
            Column {
                id: titleBlock
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("zirezuv_about_app_name")
                    font.family: Theme.roundedFontFamily
                    font.pixelSize: 32
                    font.bold: true
                    color: Theme.primary
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: about.versionText
                    font.family: Theme.roundedFontFamily
                    font.pixelSize: Theme.title2Size
                    color: Theme.secondary
                }
            }
        }

        Entering {
            delay: 350
            width: parent.width
            height: descBlock.implicitHeight + 16
            Column {
                id: descBlock
                y: 16
                width: parent.width
                spacing: 12
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, parent.width - 80)
                    text: qsTr("zirezuv_about_description")
                    font.family: Theme.roundedFontFamily
                    font.pixelSize: Theme.title3Size
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    color: Theme.secondary
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("zirezuv_about_copyright")
                    font.family: Theme.roundedFontFamily
                    font.pixelSize: Theme.calloutSize
                    color: Theme.secondary
                }
                Text {
                    id: madeIn
                    objectName: "madeInLine"
                    anchors.horizontalCenter: parent.horizontalCenter
                    topPadding: 4
                    text: qsTr("zirezuv_about_made_in_brazil") + " 🇧🇷"
                    font.family: Theme.roundedFontFamily
                    font.pixelSize: Theme.calloutSize
                    font.weight: Font.DemiBold
                    color: Theme.secondary
                    Basic.ToolTip.visible: flagArea.containsMouse
                    Basic.ToolTip.delay: 800
                    Basic.ToolTip.text: qsTr("about_flag_help")
                    PressArea { id: flagArea; anchors.fill: parent; hoverEnabled: true; onClicked: about.handleFlagTap() }
                }
                // The maker's mark; a tap opens the maker's home page.
                Item {
                    objectName: "makerLogo"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 260
                    height: 18 + 60
                    Text {
                        anchors.centerIn: parent
                        anchors.verticalCenterOffset: 9
                        text: "VELKORA"
                        font.family: Theme.roundedFontFamily
                        font.pixelSize: 34
                        font.weight: Font.Black
                        font.letterSpacing: 6
                        color: view.appGreen
                    }
                    // Without the maker's address the mark is only a picture; with it, its tool tip
                    // names the address it opens.
                    readonly property bool linked: about.hasLink("site")
                    readonly property string tooltipText: about.siteTooltip()
                    Basic.ToolTip.visible: linked && logoArea.containsMouse
                    Basic.ToolTip.delay: 800
                    Basic.ToolTip.text: tooltipText
                    PressArea { id: logoArea; anchors.fill: parent; enabled: parent.linked; hoverEnabled: true; cursorShape: Qt.PointingHandCursor; onClicked: about.openLink("site") }
                }
            }
        }
    }

    Column {
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width
        Entering {
            delay: 450
            width: parent.width
            height: thanks.implicitHeight + 8
            Text {
                id: thanks
                width: parent.width - 40
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("zirezuv_about_special_thanks")
                font.family: Theme.roundedFontFamily
                font.pixelSize: Theme.captionSize
                color: Theme.secondary
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
        }
        Entering {
            delay: 500
            width: parent.width
            height: hint.implicitHeight + 24
            Text {
                id: hint
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("easter_egg_hint")
                font.family: Theme.roundedFontFamily
                font.pixelSize: Theme.captionSize
                color: Look.alpha(Theme.secondary, 0.3)
            }
        }
    }

    Loader {
        anchors.fill: parent
        z: 10
        active: about.showConfetti
        sourceComponent: ConfettiView {}
    }
}
