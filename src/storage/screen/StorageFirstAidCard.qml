import QtQuick
import QtQuick.Layouts
import Sorvana.Ui
import Sorvana.Storage

// The storage screen's First Aid card: verify, repair, mount or unmount, and the status line.
StorageCard {
    id: part
    readonly property StorageScreenState screen: view ? view.screen : null
    objectName: "firstAidCard"
    readonly property var aid: screen.firstAid
    StorageCardHeader { view: part.view; icon: "cross.case"; title: qsTr("storage_first_aid") }
    Text { Layout.fillWidth: true; text: qsTr("storage_first_aid_description"); color: Theme.secondary; wrapMode: Text.Wrap; font.family: Theme.fontFamily; font.pixelSize: Theme.bodySize }
    StorageWarning { view: part.view; objectName: "systemVolumeWarning"; visible: aid.systemVolumeWarning === true; text: qsTr("storage_system_volume_warning") }
    StorageWarning { view: part.view; objectName: "auxiliaryLockWarning"; visible: aid.auxiliaryLock === true; text: qsTr("storage_auxiliary_volume_actions_disabled") }
    RowLayout {
        Layout.fillWidth: true
        StorageToolButton { objectName: "verifyButton"; text: qsTr("storage_verify_volume"); help: qsTr("storage_verify_help"); color: view.appGreen; enabled: aid.verifyEnabled === true; onClicked: screen.verifyDisplayed() }
        StorageToolButton { objectName: "repairButton"; text: qsTr("storage_repair_volume"); help: qsTr("storage_repair_help"); color: view.appOrange; enabled: aid.repairEnabled === true; onClicked: screen.requestConfirmation("repair") }
        Item { Layout.fillWidth: true }
        StorageToolButton { objectName: "mountButton"; text: aid.mountTitle || ""; help: aid.mountHelp || ""; color: view.appGreen; enabled: aid.mountEnabled === true; onClicked: screen.toggleMountDisplayed() }
    }
    Text {
        objectName: "statusMessage"
        Layout.fillWidth: true
        visible: text !== ""
        text: view.manager ? view.manager.statusMessage : ""
        color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize; wrapMode: Text.Wrap
    }
}
