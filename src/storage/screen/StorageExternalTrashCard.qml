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
    // The screen places the card for a mounted external volume only; any other says so.
    Text { objectName: "trashUnavailable"; Layout.fillWidth: true; visible: tools.shown !== true; text: qsTr("storage_external_trash_unavailable"); font.family: Theme.fontFamily; font.pixelSize: Theme.bodySize; color: Theme.secondary; wrapMode: Text.Wrap }
    StorageCountRow {
        objectName: "trashCountRow"
        Layout.fillWidth: true
        visible: tools.shown === true && tools.trashShowsCount === true
        countText: tools.trashCountText || ""
        sizeText: tools.trashSizeText || ""
        sizeName: "trashSizeText"
        StorageToolButton { objectName: "emptyTrashButton"; text: qsTr("storage_empty_trash"); help: qsTr("storage_empty_trash_help"); color: view.appOrange; enabled: tools.emptyTrashEnabled === true; onClicked: screen.requestConfirmation("trash") }
    }
    Text { objectName: "trashDescription"; Layout.fillWidth: true; visible: tools.shown === true && tools.trashShowsCount === true; text: qsTr("storage_external_trash_description"); font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize; color: Theme.secondary; wrapMode: Text.Wrap }
    RowLayout {
        objectName: "trashAllClean"
        visible: tools.shown === true && tools.trashShowsCount !== true
        Layout.topMargin: 4
        Layout.bottomMargin: 4
        spacing: 8
        SymbolIcon { symbol: "checkmark.circle.fill"; size: 16; weight: Font.DemiBold; color: view.appGreen }
        Text { text: qsTr("clean_badge_all_clean"); font.family: Theme.fontFamily; font.pixelSize: 14; font.weight: Font.DemiBold; color: view.appGreen }
    }
    Item { Layout.fillHeight: true }
}
