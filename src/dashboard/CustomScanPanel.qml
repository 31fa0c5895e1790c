import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui

// The custom scan: one row per shown tool in two columns, each an on/off choice kept in the
// settings; the back button closes the panel, the start button hands the chosen tools over.
Item {
    id: panel
    property QtObject manager: null
    signal back()
    signal start(var modules)

    readonly property var rows: manager ? manager.customScanRows : []
    readonly property var chosen: manager ? manager.selectedCustomScanModules : []
    readonly property bool canStart: chosen.length > 0

    Column {
        id: header
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.topMargin: 28
        anchors.leftMargin: 32
        anchors.rightMargin: 32
        spacing: 8
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("custom_analysis_button")
            color: Theme.primary
            font.family: Theme.fontFamily
            font.pixelSize: 32
            font.bold: true
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 23
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("custom_scan_select_modules")
            color: Theme.secondary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.title3Size
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 14
        }
    }

    Flickable {
        id: area
        anchors.top: header.bottom
        anchors.bottom: footer.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.topMargin: 12
        anchors.bottomMargin: 12
        contentHeight: Math.max(height, grid.height + 8)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        // The rows fade out over the first and last 3 % of the area as they scroll under its edges.
        layer.enabled: true
        layer.effect: EdgeFadeMask { fadeTop: true; fadeBottom: true }
        Basic.ScrollBar.vertical: Basic.ScrollBar { policy: Basic.ScrollBar.AsNeeded }

        Grid {
            id: grid
            objectName: "customScanGrid"
            columns: 2
            columnSpacing: 16
            rowSpacing: 12
            // The margins give way first, so that a module's longest word ("Hintergrunddienste")
            // still fits its title line at the default window size.
            x: Math.max(24, (area.width - 2 * cellWidth - columnSpacing) / 2)
            y: Math.max(4, (area.height - height) / 2)
            readonly property real cellWidth: Math.max(360, Math.min(480, (area.width - 48 - 16) / 2))
            Repeater {
                model: panel.rows
                delegate: CustomScanRow {
                    required property var modelData
                    width: grid.cellWidth
                    model: modelData
                    onToggled: if (panel.manager) panel.manager.toggleCustomScanModule(modelData.key)
                }
            }
        }
    }

    Row {
        id: footer
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 28
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 16

        Rectangle {
            id: backButton
            objectName: "customScanBack"
            width: 44
            height: 44
            radius: 22
            readonly property bool hovered: backArea.containsMouse
            color: Look.alpha(Theme.secondary, hovered ? 0.34 : 0.22)
            scale: hovered ? 1.06 : 1
            Behavior on color { enabled: Look.animate; ColorAnimation { duration: 200; easing.type: Easing.InOutQuad } }
            Behavior on scale { enabled: Look.animate; NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
            layer.enabled: true
            layer.effect: Shadow { shadowColor: Qt.rgba(0, 0, 0, backButton.hovered ? 0.22 : 0.08); shadowRadius: backButton.hovered ? 8 : 3; offsetY: 2 }
            SymbolIcon { anchors.centerIn: parent; symbol: "arrow.left"; size: 14; weight: Font.Bold; color: Look.alpha(Theme.primary, 0.86) }
            PressArea { id: backArea; anchors.fill: parent; hoverEnabled: true; onClicked: panel.back() }
            Basic.ToolTip.visible: backArea.containsMouse
            Basic.ToolTip.delay: 800
            Basic.ToolTip.text: qsTr("back_help")
        }
        Rectangle {
            id: startButton
            objectName: "customScanStart"
            width: startRow.implicitWidth + 64
            height: startRow.implicitHeight + 28
            radius: height / 2
            readonly property bool hovered: startArea.containsMouse
            color: panel.canStart ? Theme.appGreen : Look.alpha(Theme.secondary, 0.18)
            scale: panel.canStart && hovered ? 1.035 : 1
            Behavior on scale { enabled: Look.animate; Spring { response: 0.3; dampingFraction: 0.82 } }
            // Lifted on a green shadow while there is something to scan, more so under the pointer.
            layer.enabled: panel.canStart
            layer.effect: Shadow { shadowColor: Look.alpha(Theme.appGreen, startButton.hovered ? 0.72 : 0.4); shadowRadius: startButton.hovered ? 16 : 8; offsetY: 4 }
            Row {
                id: startRow
                anchors.centerIn: parent
                spacing: 8
                SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "play.fill"; size: Theme.headlineSize; color: "white" }
                Text {
                    text: qsTr("custom_scan_start")
                    color: "white"
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.headlineSize
                    font.weight: Font.DemiBold
                }
            }
            PressArea {
                id: startArea
                anchors.fill: parent
                hoverEnabled: true
                enabled: panel.canStart
                onClicked: if (panel.canStart) panel.start(panel.chosen)
            }
        }
        Item { width: 44; height: 44 }
    }
}
