import QtQuick
import Sorvana.Ui

// An external card's count row: the count over its byte size at the leading edge, the card's
// buttons (its children, one over another) at the trailing edge, both centred on the row.
// Anchors and columns, not nested layouts: the count wraps, so its height follows its width, and
// layouts nested in the card, made while the screen is built between frames, kept the height of
// the narrow width they were first given (the size and the buttons were drawn below the row).
Item {
    id: row
    property string countText
    property string sizeText
    // The size's object name, for the card's tests.
    property string sizeName
    default property alias buttons: buttonColumn.data
    property real buttonSpacing: 10
    implicitHeight: Math.max(counts.implicitHeight, buttonColumn.implicitHeight)

    Column {
        id: counts
        anchors.left: parent.left
        anchors.right: buttonColumn.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Text { width: parent.width; text: row.countText; font.family: Theme.fontFamily; font.pixelSize: Theme.title3Size; color: Theme.primary; wrapMode: Text.Wrap }
        Text { objectName: row.sizeName; width: parent.width; text: row.sizeText; font.family: Theme.fontFamily; font.pixelSize: Theme.subheadlineSize; color: Theme.secondary; elide: Text.ElideRight }
    }
    Column {
        id: buttonColumn
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: row.buttonSpacing
    }
}
