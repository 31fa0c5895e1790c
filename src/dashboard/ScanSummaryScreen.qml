import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Core
import Sorvana.Ui

// After a scan: the machine is under control, how long the scan took and what it found, one
// card per group of shown tools (each opens its tool), back to the start, and the one-click safe
// cleanup with what it will free.
Item {
    id: screen
    property QtObject manager: null
    signal openTool(string item)
    signal back()
    signal cleanSafely()

    readonly property real safeBytes: manager ? manager.safeCleanBytes : 0
    property bool revealed: false
    Component.onCompleted: revealTimer.start()
    Timer { id: revealTimer; interval: 50; onTriggered: screen.revealed = true }

    DashboardEntrance {
        id: headerEntrance
        anchors.top: parent.top
        anchors.topMargin: 24
        anchors.horizontalCenter: parent.horizontalCenter
        width: header.implicitWidth
        height: header.implicitHeight
        visibleState: screen.revealed
        delay: 0.02
    Column {
        id: header
        spacing: 6
        Text {
            objectName: "summaryTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: Strings.format(qsTr("device_under_control_title_format"), [screen.manager ? screen.manager.deviceName : "Mac"])
            color: Theme.primary
            font.family: Theme.fontFamily
            font.pixelSize: 28
            font.bold: true
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("dashboard_summary_subtitle")
            color: Theme.secondary
            font.family: Theme.fontFamily
            font.pixelSize: 16
            font.weight: Font.Medium
        }
        Text {
            objectName: "summaryScanLine"
            visible: text !== ""
            anchors.horizontalCenter: parent.horizontalCenter
            topPadding: 2
            text: screen.manager ? screen.manager.summaryScanLine : ""
            color: Theme.appGreen
            font.family: Theme.fontFamily
            font.pixelSize: 13
            font.weight: Font.DemiBold
        }
    }
    }

    Grid {
        id: cards
        objectName: "resultCards"
        anchors.top: headerEntrance.bottom
        anchors.topMargin: 16
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 36
        anchors.rightMargin: 36
        columns: 3
        columnSpacing: 12
        rowSpacing: 12
        readonly property real cellWidth: (width - 2 * columnSpacing) / 3
        // The cards of a row are as tall as its tallest, whose texts may take a second line.
        function rowHeight(row, count) {
            let h = 0
            for (let i = row * columns; i < Math.min(count, (row + 1) * columns); ++i) {
                const c = cardRepeater.itemAt(i)
                if (c)
                    h = Math.max(h, c.implicitHeight)
            }
            return h
        }
        Repeater {
            id: cardRepeater
            model: screen.manager ? screen.manager.summaryCards : []
            delegate: DashboardEntrance {
                required property var modelData
                required property int index
                width: cards.cellWidth
                implicitHeight: card.implicitHeight
                height: Math.max(implicitHeight, cards.rowHeight(Math.floor(index / cards.columns), cardRepeater.count))
                visibleState: screen.revealed
                delay: modelData.delay
                DashboardCard {
                    id: card
                    anchors.fill: parent
                    title: modelData.title
                    icon: modelData.icon
                    accent: modelData.color
                    value: modelData.value
                    subtitle: modelData.subtitle
                    confidence: modelData.confidence
                    onClicked: screen.openTool(modelData.target)
                }
            }
        }
    }

    DashboardEntrance {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        anchors.horizontalCenter: parent.horizontalCenter
        width: actions.implicitWidth
        height: actions.implicitHeight
        visibleState: screen.revealed
        delay: 0.48
    Row {
        id: actions
        objectName: "summaryActions"
        spacing: 16

        Rectangle {
            objectName: "summaryBack"
            anchors.verticalCenter: parent.verticalCenter
            width: 14 + 24
            height: 14 + 24
            radius: width / 2
            color: Look.alpha(Theme.secondary, 0.25)
            scale: backArea.containsMouse ? 1.05 : 1
            Behavior on scale { enabled: Look.animate; Spring { response: 0.34; dampingFraction: 0.78 } }
            SymbolIcon { anchors.centerIn: parent; symbol: "chevron.backward"; size: 14; weight: Font.Bold; color: Look.alpha(Theme.primary, 0.8) }
            PressArea { id: backArea; anchors.fill: parent; hoverEnabled: true; onClicked: screen.back() }
            Basic.ToolTip.visible: backArea.containsMouse
            Basic.ToolTip.delay: 800
            Basic.ToolTip.text: qsTr("back_to_start_help")
        }
        Item {
            id: cleanButton
            objectName: "cleanSafelyButton"
            visible: screen.safeBytes >= 1
            anchors.verticalCenter: parent.verticalCenter
            width: cleanRow.implicitWidth + 44
            height: cleanRow.implicitHeight + 24
            readonly property bool hovered: cleanArea.containsMouse
            scale: hovered ? 1.05 : 1
            Behavior on scale { enabled: Look.animate; Spring { response: 0.34; dampingFraction: 0.78 } }
            layer.enabled: Look.premium
            layer.effect: PremiumGlow { glowColor: Theme.appGreen; active: Look.premium; glowRadius: 8; glowOpacity: 0.25 }
            // The pulse of the glass look while the program is active: a green halo swells and
            // ebbs, 1.5 s each way; under the pointer a small lifted shadow instead. Only the
            // halo moves, so it runs only where it is drawn (not under the software renderer).
            readonly property bool pulse: Look.appActive && Look.transitions && Look.premium
            readonly property bool haloDrawn: GraphicsInfo.api !== GraphicsInfo.Unknown && GraphicsInfo.api !== GraphicsInfo.Software
            property real pulsePhase: pulse ? 1 : 0
            SequentialAnimation on pulsePhase {
                running: cleanButton.pulse && cleanButton.haloDrawn && cleanButton.visible
                loops: Animation.Infinite
                NumberAnimation { from: 0; to: 1; duration: 1500; easing.type: Easing.InOutQuad }
                NumberAnimation { from: 1; to: 0; duration: 1500; easing.type: Easing.InOutQuad }
            }
            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: Theme.appGreen
                layer.enabled: cleanButton.hovered || cleanButton.pulse
                layer.effect: Shadow {
                    shadowColor: Look.alpha(Theme.appGreen, cleanButton.hovered ? 0.4 : 0.7 * cleanButton.pulsePhase)
                    shadowRadius: cleanButton.hovered ? 4 : 12 * cleanButton.pulsePhase
                    offsetY: cleanButton.hovered ? 2 : 0
                }
            }
            Row {
                id: cleanRow
                anchors.centerIn: parent
                spacing: 7
                SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "checkmark.shield.fill"; size: Theme.headlineSize; color: "white" }
                Text {
                    text: Strings.format(qsTr("dashboard_clean_safely_format"), [Strings.byteCount(screen.safeBytes)])
                    color: "white"
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.headlineSize
                    font.weight: Font.DemiBold
                }
            }
            PressArea { id: cleanArea; anchors.fill: parent; hoverEnabled: true; cursorShape: Qt.PointingHandCursor; onClicked: screen.cleanSafely() }
        }
    }
    }
}
