import QtQuick
import Sorvana.Ui

// One row of a finder's settings popover: symbol, title, a description that wraps, and its
// control (a switch or a number field) at the end, on a raised rounded card.
Rectangle {
    id: row
    property string symbol
    property string title
    property string detail
    // A line under the description in orange: what the control did with a value (a raised minimum).
    property string note
    property Component control: null
    readonly property Item controlItem: ctl.item
    width: parent ? parent.width : 354
    height: Math.max(ctl.height, texts.height) + 28
    radius: 10
    color: Look.premium ? Theme.premiumGreenSurface : Theme.controlBackground
    SymbolIcon {
        id: sym
        x: 14; width: 34
        anchors.verticalCenter: parent.verticalCenter
        symbol: row.symbol; size: 18; weight: Font.DemiBold; color: Theme.appGreen
    }
    Column {
        id: texts
        anchors.left: sym.right; anchors.leftMargin: 14
        anchors.right: ctl.left; anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3
        Text { width: parent.width; text: row.title; color: Theme.primary; font.pixelSize: 13; font.weight: Font.Bold; wrapMode: Text.WordWrap }
        Text { width: parent.width; text: row.detail; color: Theme.secondary; font.pixelSize: Theme.captionSize; wrapMode: Text.WordWrap }
        Text { objectName: "settingNote"; visible: row.note !== ""; width: parent.width; text: row.note; color: Theme.orange; font.pixelSize: Theme.captionSize; font.weight: Font.DemiBold; wrapMode: Text.WordWrap }
    }
    Loader { id: ctl; anchors.right: parent.right; anchors.rightMargin: 14; anchors.verticalCenter: parent.verticalCenter; sourceComponent: row.control }
}
