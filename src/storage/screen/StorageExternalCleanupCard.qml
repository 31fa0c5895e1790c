import QtQuick
import QtQuick.Layouts
import Sorvana.Ui
import Sorvana.Storage

// The storage screen's card for the hidden system files on an external drive, and the
// preparation for Windows.
StorageCard {
    id: part
    readonly property StorageScreenState screen: view ? view.screen : null
    objectName: "externalCleanupCard"
    readonly property var tools: screen.externalTools
    StorageCardHeader { view: part.view; icon: "wand.and.stars"; title: qsTr("storage_external_cleanup") }
    RowLayout {
        Layout.fillWidth: true
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Text { Layout.fillWidth: true; text: tools.hiddenCountText || ""; font.family: Theme.fontFamily; font.pixelSize: Theme.title3Size; color: Theme.primary; wrapMode: Text.Wrap }
            Text { text: tools.hiddenSizeText || ""; font.family: Theme.fontFamily; font.pixelSize: Theme.subheadlineSize; color: Theme.secondary }
        }
        ColumnLayout {
            spacing: 10
            StorageToolButton { objectName: "cleanButton"; Layout.alignment: Qt.AlignHCenter; text: qsTr("storage_clean"); help: qsTr("storage_clean_hidden_help"); color: view.appGreen; enabled: tools.cleanEnabled === true; onClicked: screen.requestConfirmation("clean") }
            StorageToolButton { objectName: "prepareButton"; Layout.alignment: Qt.AlignHCenter; text: qsTr("storage_prepare_windows"); help: qsTr("storage_prepare_windows_help"); color: view.appGreen; enabled: tools.prepareEnabled === true; onClicked: screen.requestConfirmation("prepare") }
        }
    }
    Text { Layout.fillWidth: true; text: qsTr("storage_hidden_files_description"); font.family: Theme.fontFamily; font.pixelSize: Theme.subheadlineSize; color: Theme.secondary; wrapMode: Text.Wrap }
}
