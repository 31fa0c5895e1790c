import QtQuick
import Sorvana.Ui
import Sorvana.Tools.Shredder

Item {
    property Item screen: null // the ShredderView (a component in its own file does not see its ids)
    id: destroy
    objectName: "destroyButton"
    readonly property bool enabledNow: !screen.isShredding
    implicitWidth: destroyRow.implicitWidth + 40
    implicitHeight: destroyRow.implicitHeight + 20
    opacity: enabledNow ? (tap.pressed ? 0.8 : 1) : 0.6
    Rectangle { anchors.fill: parent; radius: 8; color: screen.appGreen }
    Row {
        id: destroyRow
        anchors.centerIn: parent
        spacing: 8
        SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "trash.slash.fill"; size: Theme.bodySize; color: "white" }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: ShredderText.destroyLabel(screen.manager.bytesToShred)
            font.family: Theme.fontFamily
            font.pixelSize: Theme.bodySize
            font.weight: Font.DemiBold
            color: "white"
        }
    }
    HoverHandler { cursorShape: destroy.enabledNow ? Qt.PointingHandCursor : Qt.ArrowCursor }
    PressArea { id: tap; anchors.fill: parent; enabled: destroy.enabledNow; onClicked: screen.showConfirmAlert = true }
    Accessible.role: Accessible.Button
}
