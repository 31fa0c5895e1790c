import QtQuick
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

    Column {
        id: header
        anchors.top: parent.top
        anchors.topMargin: 24
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 6
        opacity: screen.revealed || !Look.animate ? 1 : 0
        Behavior on opacity { enabled: Look.animate; NumberAnimation { duration: 520; easing.type: Easing.OutCubic } }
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

    Grid {
        id: cards
        objectName: "resultCards"
        anchors.top: header.bottom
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
            delegate: DashboardCard {
                required property var modelData
                required property int index
                width: cards.cellWidth
                height: Math.max(implicitHeight, cards.rowHeight(Math.floor(index / cards.columns), cardRepeater.count))
                title: modelData.title
                icon: modelData.icon
                accent: modelData.color
                value: modelData.value
                subtitle: modelData.subtitle
                confidence: modelData.confidence
                delay: modelData.delay
                visibleState: screen.revealed
                onClicked: screen.openTool(modelData.target)
            }
        }
    }

    Row {
        id: actions
        objectName: "summaryActions"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 16
        opacity: screen.revealed || !Look.animate ? 1 : 0
        Behavior on opacity { enabled: Look.animate; SequentialAnimation { PauseAnimation { duration: 480 } NumberAnimation { duration: 400 } } }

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
        }
        Rectangle {
            objectName: "cleanSafelyButton"
            visible: screen.safeBytes >= 1
            anchors.verticalCenter: parent.verticalCenter
            width: cleanRow.implicitWidth + 44
            height: cleanRow.implicitHeight + 24
            radius: height / 2
            color: Theme.appGreen
            scale: cleanArea.containsMouse ? 1.05 : 1
            Behavior on scale { enabled: Look.animate; Spring { response: 0.34; dampingFraction: 0.78 } }
            layer.enabled: Look.premium
            layer.effect: PremiumGlow { glowColor: Theme.appGreen; active: Look.premium; glowRadius: 8; glowOpacity: 0.25 }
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
