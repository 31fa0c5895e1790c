import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Templates as T
import Sorvana.Core
import Sorvana.Ui

// The orange notice of a screen that lacks access to a folder it needs: the host's texts, the
// line that names `folder` for the user to make readable and a button that shows it in the file
// manager (both only while the host names one) and, when the host gives `refreshAction` (a
// function), a round button that calls it to check again. The host decides when the banner shows.
Item {
    id: root

    property string title
    property string message
    property string actionTitle
    // The folder the host cannot read; empty: none to show.
    property string folder
    property var refreshAction: null
    property string appVisual: Look.appVisual
    readonly property bool premiumLook: appVisual === "premium"

    implicitWidth: 600
    implicitHeight: panel.height + 8

    Rectangle {
        id: panel
        y: 8
        x: 16
        width: root.width - 32
        height: Math.max(texts.implicitHeight, actions.height, lock.implicitHeight) + 32
        radius: 8
        color: Look.alpha(Theme.orange, root.premiumLook ? 0.12 : 0.1)
        border.width: 1
        border.color: Look.alpha(Theme.orange, 0.3)

        SymbolIcon {
            id: lock
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            symbol: "lock.shield"
            size: Theme.title2Size
            color: Theme.orange
        }
        Column {
            id: texts
            anchors.left: lock.right
            anchors.leftMargin: 12
            anchors.right: actions.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                width: parent.width
                text: root.title
                wrapMode: Text.WordWrap
                font.family: Theme.fontFamily
                font.pixelSize: Theme.bodySize
                font.bold: true
                color: Theme.primary
            }
            Text {
                width: parent.width
                text: root.message
                wrapMode: Text.WordWrap
                font.family: Theme.fontFamily
                font.pixelSize: Theme.captionSize
                color: Theme.secondary
            }
            Text {
                objectName: "folderLine"
                width: parent.width
                visible: root.folder !== ""
                text: Strings.format(qsTr("fda_unreadable_folder_format"), [root.folder])
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                font.family: Theme.fontFamily
                font.pixelSize: Theme.captionSize
                color: Theme.secondary
            }
        }
        Row {
            id: actions
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            T.AbstractButton {
                id: refresh
                objectName: "refreshButton"
                visible: typeof root.refreshAction === "function"
                anchors.verticalCenter: parent.verticalCenter
                width: 24
                height: 24
                hoverEnabled: true
                focusPolicy: Qt.StrongFocus
                onClicked: root.refreshAction()
                Accessible.name: qsTr("fda_check_again")
                Basic.ToolTip.visible: hovered
                Basic.ToolTip.text: qsTr("fda_check_again")
                background: Rectangle {
                    radius: 12
                    color: Look.alpha(Theme.orange, 0.12)
                    border.width: 1
                    border.color: Look.alpha(Theme.orange, 0.28)
                }
                contentItem: SymbolIcon {
                    symbol: "arrow.clockwise"
                    size: 12
                    weight: Font.Bold
                    color: Theme.orange
                }
            }
            Item {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.folder !== ""
                width: folderButton.implicitWidth
                height: folderButton.implicitHeight
                layer.enabled: true
                layer.effect: PremiumGlow { glowColor: Theme.orange; active: root.premiumLook; glowRadius: 8; glowOpacity: 0.28 }
                ModernButton {
                    id: folderButton
                    objectName: "folderButton"
                    anchors.fill: parent
                    text: root.actionTitle
                    color: Theme.orange
                    onClicked: FullDiskAccess.showFolder(root.folder)
                }
            }
        }
    }
}
