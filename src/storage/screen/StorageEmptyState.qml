import QtQuick
import QtQuick.Layouts
import Sorvana.Ui
import Sorvana.Storage

// The storage screen when no volume is listed.
ColumnLayout {
    // The storage screen this part belongs to: its colours, view state and model.
    property Item view: null
    readonly property StorageScreenState screen: view ? view.screen : null
    objectName: "storageEmpty"
    spacing: 16
    // The spacers fill the width as well: a column whose children all keep their own width
    // grows no wider than they are, and the state would stand at the left edge.
    Item { Layout.fillHeight: true; Layout.fillWidth: true }
    SymbolIcon { Layout.alignment: Qt.AlignHCenter; symbol: "externaldrive.badge.questionmark"; size: 56; color: Theme.secondary }
    Text { Layout.alignment: Qt.AlignHCenter; text: qsTr("storage_no_volumes_found"); font.family: Theme.fontFamily; font.pixelSize: Theme.title3Size; font.bold: true; color: Theme.primary }
    ModernButton { objectName: "storageEmptyRefresh"; Layout.alignment: Qt.AlignHCenter; text: qsTr("storage_refresh"); color: view.appGreen; onClicked: screen.refresh() }
    Item { Layout.fillHeight: true; Layout.fillWidth: true }
}
