import QtQuick
import Sorvana.Ui

// The body of the grid cards (sidebar tools, permissions): the card header, the explanation line
// and a two-column grid of rows on a rounded surface. `model` gives the cells in display order and
// `delegate` draws one: it takes `grid.cellWidth`, `grid.cellZ` (cells stand above the rest of the
// screen while no dropdown is open) and `grid.showsDivider(index)` (every cell but the last two).
Column {
    id: grid
    property string icon
    property string titleKey
    property real iconSize: 21
    property string descriptionKey
    property var model: []
    property Component delegate
    property bool dropdownOpen: false
    property bool compact: AppSettings.compactList.value === true
    readonly property bool premium: Look.premium
    readonly property real cellWidth: width / 2
    readonly property real cellZ: dropdownOpen ? 0 : 1000
    function showsDivider(index) { return index < count - 2 }
    readonly property int count: Array.isArray(model) ? model.length : (model && model.length !== undefined ? model.length : 0)

    width: parent ? parent.width : implicitWidth
    // Its three parts stand in the card as the card's own children would: apart by the card's
    // spacing.
    spacing: compact ? 14 : 22

    SettingsCardHeader {
        icon: grid.icon
        titleKey: grid.titleKey
        iconSize: grid.iconSize
    }
    Text {
        width: grid.width - 4
        x: 2
        text: qsTr(grid.descriptionKey)
        wrapMode: Text.WordWrap
        color: Theme.secondary
        font.family: Theme.fontFamily
        font.pixelSize: grid.compact ? 11 : 12
        font.weight: Font.Medium
        bottomPadding: 8
    }
    Item {
        id: surface
        width: grid.width
        height: cells.implicitHeight
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: grid.premium ? Look.alpha(Theme.premiumGreenSurface, 0.98) : Look.alpha(Theme.windowBackground, 0.65)
        }
        Grid {
            id: cells
            width: parent.width
            columns: 2
            spacing: 0
            Repeater {
                model: grid.model
                delegate: grid.delegate
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: "transparent"
            border.width: 1
            border.color: grid.premium ? Qt.rgba(1, 1, 1, 0.06) : Look.alpha(Theme.secondary, 0.1)
        }
    }
}
