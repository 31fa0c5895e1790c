import QtQuick
import Sorvana.Ui
import Sorvana.Settings

// The permissions card: each visible permission with its state and one action: ask for it here,
// or open the desktop's settings where it is granted.
SettingsGridCard {
    id: card
    property Item screen: null
    readonly property QtObject permissions: screen ? screen.permissionManager : null

    icon: "shield.checkerboard"
    titleKey: "settings_permissions_title"
    descriptionKey: "settings_permissions_desc"
    dropdownOpen: screen ? screen.anyDropdownOpen : false
    model: permissions ? permissions.visiblePermissions : []
    delegate: Item {
        id: cell
        required property int index
        required property var modelData
        width: card.cellWidth
        height: row.implicitHeight
        z: card.cellZ
        SettingsRow {
            id: row
            objectName: "permissionRow_" + cell.modelData.id
            width: cell.width
            icon: cell.modelData.icon
            titleKey: cell.modelData.titleKey
            help: qsTr(cell.modelData.descriptionKey)
            note: cell.modelData.note || ""
            showDivider: card.showsDivider(cell.index)
            dropdownOpen: card.dropdownOpen
            PermissionStatusControl {
                control: cell.modelData.control
                onAuthorize: card.permissions.userTappedAuthorize(cell.modelData.id)
                onOpenSettings: card.permissions.userTappedOpenSettings(cell.modelData.id)
            }
        }
    }
}
