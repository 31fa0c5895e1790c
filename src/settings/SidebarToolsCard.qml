import QtQuick
import Sorvana.Ui
import Sorvana.Settings

// The sidebar tools card: one switch per tool of the sidebar; a hidden tool is also left out of
// the automatic and custom scans. The battery switch is disabled, with a caption, on a machine
// without a battery.
SettingsGridCard {
    id: card
    property Item screen: null
    readonly property QtObject manager: screen ? screen.manager : null

    icon: "sidebar.left"
    titleKey: "settings_sidebar_tools"
    descriptionKey: "settings_sidebar_tools_help"
    dropdownOpen: screen ? screen.anyDropdownOpen : false
    model: manager ? manager.toolRows : []
    delegate: Item {
        id: cell
        required property int index
        required property var modelData
        width: card.cellWidth
        height: row.implicitHeight
        z: card.cellZ
        SettingsRow {
            id: row
            objectName: "toolRow_" + cell.modelData.key
            width: cell.width
            icon: cell.modelData.icon
            titleKey: cell.modelData.titleKey
            trigger: cell.modelData.isOn
            showDivider: card.showsDivider(cell.index)
            dropdownOpen: card.dropdownOpen
            SettingsToggle {
                isOn: cell.modelData.isOn
                caption: cell.modelData.caption
                isDisabled: cell.modelData.isDisabled
                onToggled: (on) => { if (card.manager) card.manager.setToolShown(cell.modelData.key, on) }
            }
        }
    }
}
