import QtQuick
import QtQuick.Layouts
import Sorvana.Ui
import Sorvana.Storage

// The storage screen's card for the trash on an external drive.
StorageCard {
    id: part
    readonly property StorageScreenState screen: view ? view.screen : null
    objectName: "externalTrashCard"
    readonly property var tools: screen.externalTools
    StorageCardHeader { view: part.view; icon: "trash.circle"; title: qsTr("storage_external_trash") }
    StorageCountRow {
        objectName: "trashCountRow"
        Layout.fillWidth: true
        visible: tools.trashShowsCount === true
        countText: tools.trashCountText || ""
        sizeText: tools.trashSizeText || ""
        sizeName: "trashSizeText"
        StorageToolButton { objectName: "emptyTrashButton"; text: qsTr("storage_empty_trash"); help: qsTr("storage_empty_trash_help"); color: view.appOrange; enabled: tools.emptyTrashEnabled === true; onClicked: screen.requestConfirmation("trash") }
    }
    Text { objectName: "trashDescription"; Layout.fillWidth: true; visible: tools.trashShowsCount === true; text: qsTr("storage_external_trash_description"); font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize; color: Theme.secondary; wrapMode: Text.Wrap }
    RowLayout {
        objectName: "trashAllClean"
        visible: tools.trashShowsCount !== true
        Layout.topMargin: 4
        Layout.bottomMargin: 4
        spacing: 8
        SymbolIcon { symbol: "checkmark.circle.fill"; size: 16; weight: Font.DemiBold; color: view.appGreen }
        Text { text: qsTr("clean_badge_all_clean"); font.family: Theme.fontFamily; font.pixelSize: 14; font.weight: Font.DemiBold; color: view.appGreen }
    }
    Item { Layout.fillHeight: true }
}
