import QtQuick
import QtQuick.Layouts
import Sorvana.Ui
import Sorvana.Storage

// The storage screen's panel while the benchmark runs: its phase, the live speed, progress and
// the write and read steps.
StorageOverlay {
    id: bench
    // The storage screen this part belongs to: its colours, view state and model.
    property Item view: null
    readonly property StorageScreenState screen: view ? view.screen : null
    objectName: "storageBenchmarkPanel"
    readonly property var p: screen.benchmarkPanel
    readonly property color accent: view.toneColor(p.accent || "blue")
    shown: p.shown === true
    backdrop: 0.55
    Rectangle {
        width: 420
        height: benchColumn.implicitHeight + 48
        radius: 18
        color: view.surfaceDark
        border.width: 1.2
        border.color: Look.alpha(bench.accent, 0.4)
        layer.enabled: true
        layer.effect: Shadow { shadowColor: Qt.rgba(0, 0, 0, 0.45); shadowRadius: 28; offsetY: 14 }
        MouseArea { anchors.fill: parent }
        ColumnLayout {
            id: benchColumn
            x: 24; y: 24; width: parent.width - 48
            spacing: 20
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                Rectangle {
                    Layout.preferredWidth: 44; Layout.preferredHeight: 44; radius: 22
                    color: Look.alpha(bench.accent, 0.16)
                    SymbolIcon { anchors.centerIn: parent; symbol: bench.p.arrow || "arrow.down.circle.fill"; size: 24; weight: Font.Bold; color: bench.accent }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text { objectName: "benchmarkTitle"; Layout.fillWidth: true; text: bench.p.title || ""; font.family: Theme.roundedFontFamily; font.pixelSize: 16; font.bold: true; color: "white"; elide: Text.ElideRight }
                    Text { objectName: "benchmarkSubtitle"; Layout.fillWidth: true; text: bench.p.subtitle || ""; font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.Medium; color: Theme.secondary; elide: Text.ElideRight }
                }
                PremiumLoadingSpinner { size: 24; lineWidth: 2.8; tint: bench.accent; isAnimating: bench.shown }
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: speedColumn.implicitHeight + 36
                radius: 12
                color: Look.alpha(view.surfaceLight, 0.6)
                border.width: 1
                border.color: Look.alpha(bench.accent, 0.35)
                ColumnLayout {
                    id: speedColumn
                    x: 18; y: 18; width: parent.width - 36
                    spacing: 8
                    Row {
                        Layout.alignment: Qt.AlignHCenter
                        spacing: 6
                        Text { id: speedFigure; objectName: "benchmarkSpeed"; text: bench.p.speed || "0.0"; font.family: "monospace"; font.pixelSize: 42; font.bold: true; color: "white" }
                        Text { anchors.baseline: speedFigure.baseline; text: qsTr("storage_benchmark_mb_per_sec"); font.family: Theme.roundedFontFamily; font.pixelSize: 14; font.weight: Font.DemiBold; color: Theme.secondary }
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        Layout.topMargin: 4
                        implicitHeight: 6
                        radius: 3
                        color: Qt.rgba(1, 1, 1, 0.12)
                        Rectangle {
                            height: parent.height
                            radius: 3
                            width: Math.max(0, Math.min(parent.width, parent.width * (bench.p.progress || 0)))
                            color: bench.accent
                            Behavior on width { enabled: Look.animate; NumberAnimation { duration: 100 } }
                        }
                    }
                }
            }
            Row {
                Layout.alignment: Qt.AlignHCenter
                spacing: 8
                StepPill { label: qsTr("storage_benchmark_step_write"); pill: bench.p.writePill || ({}); activeTint: view.appOrange }
                SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "arrow.right"; size: 10; weight: Font.Bold; color: Look.alpha(Theme.secondary, 0.5) }
                StepPill { label: qsTr("storage_benchmark_step_read"); pill: bench.p.readPill || ({}); activeTint: view.appBlue }
            }
        }
    }

    component StepPill: Rectangle {
        property string label
        property var pill
        property color activeTint
        readonly property bool active: pill.active === true
        implicitWidth: pillRow.implicitWidth + 20
        implicitHeight: pillRow.implicitHeight + 10
        radius: 6
        color: active ? Look.alpha(activeTint, 0.18) : Qt.rgba(1, 1, 1, 0.04)
        Row {
            id: pillRow
            anchors.centerIn: parent
            spacing: 6
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                symbol: pill.symbol || "circle.fill"
                size: 10
                color: pill.faint === true ? Look.alpha(Theme.secondary, 0.4) : view.toneColor(pill.tone || "secondary")
            }
            Text { text: label; font.family: Theme.fontFamily; font.pixelSize: 12; font.weight: Font.DemiBold; color: active ? "white" : Theme.secondary }
        }
    }
}
