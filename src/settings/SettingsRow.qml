import QtQuick
import Sorvana.Ui

// One settings row: the pulsing symbol, the title, the help button (the ready text `help` before
// the key `helpKey`; none when both are empty), a flexible space and the trailing control (the
// row's children), then, with `showDivider`, a divider that hides while a dropdown of the screen
// is open. The density ("compactList") sets spacing, paddings and the divider's insets. A `note`
// (why the row's control did not do what was asked) shows under the title line, in orange.
Column {
    id: row
    property string icon
    property bool trigger: false
    property string titleKey
    property string help
    property string helpKey
    property string note
    property bool showDivider: false
    property bool dropdownOpen: false
    property bool compact: AppSettings.compactList.value === true
    default property alias trailing: trailingSlot.data
    readonly property string helpText: help !== "" ? help : (helpKey !== "" ? qsTr(helpKey) : "")

    width: parent ? parent.width : implicitWidth
    spacing: 0


    Item {
        id: line
        width: row.width
        readonly property real hPad: row.compact ? 10 : 16
        readonly property real vPad: row.compact ? 10 : 14
        implicitHeight: Math.max(title.implicitHeight, trailingSlot.childrenRect.height, 20) + 2 * vPad

        AnimatedIcon {
            id: symbol
            x: line.hPad
            anchors.verticalCenter: parent.verticalCenter
            symbol: row.icon
            trigger: row.trigger
        }
        Text {
            id: title
            x: symbol.x + symbol.width + (row.compact ? 8 : 12)
            width: Math.min(implicitWidth, trailingSlot.x - x - (helpButton.visible ? helpButton.width + 8 : 0) - 8)
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr(row.titleKey)
            elide: Text.ElideRight
            color: Theme.primary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.subheadlineSize
            font.weight: Font.Medium
        }
        SettingsHelpButton {
            id: helpButton
            visible: row.helpText !== ""
            x: title.x + title.width + (row.compact ? 8 : 12)
            anchors.verticalCenter: parent.verticalCenter
            title: qsTr(row.titleKey)
            description: row.helpText
        }
        Item {
            id: trailingSlot
            width: childrenRect.width
            height: childrenRect.height
            x: line.width - line.hPad - width
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    Text {
        objectName: "rowNote"
        visible: row.note !== ""
        x: row.compact ? 46 : 52
        width: row.width - x - (row.compact ? 10 : 16)
        bottomPadding: row.compact ? 8 : 12
        text: row.note
        wrapMode: Text.WordWrap
        color: Theme.orange
        font.family: Theme.fontFamily
        font.pixelSize: Theme.captionSize
    }
    Rectangle {
        objectName: "rowDivider"
        visible: row.showDivider
        x: row.compact ? 46 : 52
        width: row.width - x - (row.compact ? 10 : 16)
        height: 1
        color: Look.alpha(Theme.secondary, 0.2)
        opacity: row.dropdownOpen ? 0 : 1
    }
}
