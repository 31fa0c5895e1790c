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
    // The screen places the card for a mounted external volume only; any other says so.
    Text { objectName: "hiddenUnavailable"; Layout.fillWidth: true; visible: tools.shown !== true; text: qsTr("storage_hidden_external_only"); font.family: Theme.fontFamily; font.pixelSize: Theme.bodySize; color: Theme.secondary; wrapMode: Text.Wrap }
    StorageCountRow {
        objectName: "hiddenCountRow"
        Layout.fillWidth: true
        visible: tools.shown === true
        countText: tools.hiddenCountText || ""
        sizeText: tools.hiddenSizeText || ""
        sizeName: "hiddenSizeText"
        StorageToolButton { objectName: "cleanButton"; anchors.horizontalCenter: parent.horizontalCenter; text: qsTr("storage_clean"); help: qsTr("storage_clean_hidden_help"); color: view.appGreen; enabled: tools.cleanEnabled === true; onClicked: screen.requestConfirmation("clean") }
        StorageToolButton { objectName: "prepareButton"; anchors.horizontalCenter: parent.horizontalCenter; text: qsTr("storage_prepare_windows"); help: qsTr("storage_prepare_windows_help"); color: view.appGreen; enabled: tools.prepareEnabled === true; onClicked: screen.requestConfirmation("prepare") }
    }
    Text { objectName: "hiddenDescription"; Layout.fillWidth: true; visible: tools.shown === true; text: qsTr("storage_hidden_files_description"); font.family: Theme.fontFamily; font.pixelSize: Theme.subheadlineSize; color: Theme.secondary; wrapMode: Text.Wrap }
}
