import QtQuick
import QtQuick.Layouts
import Sorvana.Ui
import Sorvana.Storage

// The saved benchmark of the volume card: sequential and random speeds, the verdict and the
// bottleneck warning.
StorageExpandableSection {
    readonly property StorageScreenState screen: view ? view.screen : null
    objectName: "speedSection"
    readonly property var r: screen.displayedResult
    title: qsTr("storage_benchmark_card_title")
    trailing: r.performedAt || ""
    expanded: view.isSpeedPerformanceExpanded
    onToggled: view.isSpeedPerformanceExpanded = !view.isSpeedPerformanceExpanded
    // On the volume card writing points down into the drive and reading up out of it, as the
    // telemetry's Total Written and Total Read cells point (the run's panel and the leaderboard
    // speak of the transfer and point the other way).
    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        SpeedTile { objectName: "writeSpeedTile"; Layout.fillWidth: true; Layout.preferredWidth: 10; symbol: "arrow.down.circle.fill"; tint: view.appOrange; label: qsTr("storage_benchmark_write_speed"); value: r.writeText || "" }
        SpeedTile { objectName: "readSpeedTile"; Layout.fillWidth: true; Layout.preferredWidth: 10; symbol: "arrow.up.circle.fill"; tint: view.appGreen; label: qsTr("storage_benchmark_read_speed"); value: r.readText || "" }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        RandomTile { Layout.fillWidth: true; Layout.preferredWidth: 10; tint: view.appOrange; label: qsTr("storage_benchmark_random_write_speed"); tile: r.randomWrite || ({}) }
        RandomTile { Layout.fillWidth: true; Layout.preferredWidth: 10; tint: view.appGreen; label: qsTr("storage_benchmark_random_read_speed"); tile: r.randomRead || ({}) }
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: verdict.implicitHeight + 16
        radius: 6
        color: Look.alpha(view.appGreen, 0.08)
        RowLayout {
            id: verdict
            x: 8; y: 8; width: parent.width - 16
            spacing: 8
            SymbolIcon { symbol: r.suitabilitySymbol || "bolt.fill"; color: view.appGreen; size: 14 }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 1
                RowLayout {
                    spacing: 6
                    Text { text: qsTr("storage_smart_diag_title"); font.family: Theme.fontFamily; font.pixelSize: 11; font.bold: true; color: Theme.secondary }
                    Text { Layout.fillWidth: true; text: r.suitabilityTitle || ""; font.family: Theme.fontFamily; font.pixelSize: 11; font.bold: true; color: view.appGreen; elide: Text.ElideRight }
                }
                Text { Layout.fillWidth: true; text: r.suitabilityDescription || ""; font.family: Theme.fontFamily; font.pixelSize: 11; color: Theme.secondary; wrapMode: Text.Wrap }
            }
        }
    }
    BottleneckWarning { Layout.fillWidth: true; visible: r.bottleneck === true }

    component BottleneckWarning: Rectangle {
        objectName: "bottleneckWarning"
        implicitHeight: bottleneckRow.implicitHeight + 12
        radius: 6
        color: Qt.rgba(0.96, 0.58, 0.12, 0.12)
        RowLayout {
            id: bottleneckRow
            x: 6; y: 6; width: parent.width - 12
            spacing: 6
            SymbolIcon { symbol: "exclamationmark.triangle.fill"; size: 12; color: Qt.rgba(0.98, 0.62, 0.14, 1) }
            Text { Layout.fillWidth: true; text: qsTr("storage_smart_diag_bottleneck_warning"); font.family: Theme.fontFamily; font.pixelSize: 11; font.weight: Font.Medium; color: Qt.rgba(0.98, 0.74, 0.36, 1); wrapMode: Text.Wrap }
        }
    }

    component SpeedTile: Rectangle {
        property string symbol
        property color tint
        property string label
        property string value
        implicitHeight: tileRow.implicitHeight + 20
        radius: 8
        color: view.surfaceDark
        RowLayout {
            id: tileRow
            x: 10; y: 10; width: parent.width - 20
            spacing: 10
            SymbolIcon { symbol: parent.parent.symbol; color: parent.parent.tint; size: 22 }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text { Layout.fillWidth: true; elide: Text.ElideRight; text: label; font.family: Theme.fontFamily; font.pixelSize: 11; color: Theme.secondary }
                Text { Layout.fillWidth: true; elide: Text.ElideRight; text: value; font.family: Theme.fontFamily; font.pixelSize: 15; font.bold: true; color: Theme.primary }
            }
        }
    }

    component RandomTile: Rectangle {
        property color tint
        property string label
        property var tile
        implicitHeight: randomRow.implicitHeight + 16
        radius: 6
        color: view.surfaceDark
        RowLayout {
            id: randomRow
            x: 8; y: 8; width: parent.width - 16
            spacing: 8
            SymbolIcon { symbol: "square.grid.3x3.fill"; color: parent.parent.tint; size: 15 }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 1
                Text { Layout.fillWidth: true; elide: Text.ElideRight; text: label; font.family: Theme.fontFamily; font.pixelSize: 10; font.weight: Font.Medium; color: Theme.secondary }
                Text { Layout.fillWidth: true; elide: Text.ElideRight; text: tile.text || "—"; font.family: Theme.fontFamily; font.pixelSize: 12; font.bold: true; color: tile.absent === false ? Theme.primary : Theme.secondary }
            }
        }
    }
}
