import QtQuick
import QtQuick.Layouts
import Sorvana.Ui
import Sorvana.Storage

// The storage screen's panel while a volume is analysed.
StorageOverlay {
    // The storage screen this part belongs to: its colours, view state and model.
    property Item view: null
    readonly property StorageScreenState screen: view ? view.screen : null
    objectName: "storageAnalysis"
    shown: screen.showAnalysisPopup
    backdrop: 0.42
    enterScale: 0.97
    Rectangle {
        width: 360
        height: analysisColumn.implicitHeight + 56
        radius: 18
        color: view.premium ? view.surfaceDark : Theme.windowBackground
        border.width: 1
        border.color: Look.alpha(view.appGreen, 0.35)
        layer.enabled: true
        layer.effect: Shadow { shadowColor: Qt.rgba(0, 0, 0, 0.3); shadowRadius: 24; offsetY: 12 }
        MouseArea { anchors.fill: parent }
        ColumnLayout {
            id: analysisColumn
            x: 32; y: 28; width: parent.width - 64
            spacing: 16
            PremiumLoadingSpinner { Layout.alignment: Qt.AlignHCenter; size: 34; lineWidth: 3.2; tint: view.appGreen; isAnimating: screen.showAnalysisPopup }
            Text { Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; text: qsTr("storage_analyzing_storage"); font.family: Theme.fontFamily; font.pixelSize: Theme.title3Size; font.bold: true; color: Theme.primary; wrapMode: Text.Wrap }
            Text { Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; text: qsTr("storage_analyzing_storage_subtitle"); font.family: Theme.fontFamily; font.pixelSize: Theme.subheadlineSize; color: Theme.secondary; wrapMode: Text.Wrap }
        }
    }
}
