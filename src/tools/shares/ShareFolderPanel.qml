import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui
import Sorvana.Core
import Sorvana.Tools.Shares

// The folder panel of the network-share cleaner: several folders at once (the platform's folder
// dialog takes one). It opens in GVfs's mount folder, else /mnt; a click on a name enters the
// folder, the circle before it marks it. With nothing marked, the folder shown is the choice.
// The manager keeps the folders that lie on a network location; `chosen` hands them on.
Item {
    id: panel
    property QtObject manager: null
    property color accent: Theme.appGreen
    property var marked: []
    readonly property bool premium: Look.premium
    visible: false
    signal chosen(var urls)

    function openPanel() {
        marked = []
        browser.open(manager ? manager.panelStartFolder : "/mnt")
        visible = true
    }
    function toggleMark(path) {
        const i = marked.indexOf(path)
        const next = marked.slice()
        if (i >= 0) next.splice(i, 1); else next.push(path)
        marked = next
    }
    function accept() {
        const picked = marked.length > 0 ? marked : [browser.folder]
        visible = false
        const kept = manager ? manager.acceptFolders(picked) : []
        if (kept.length > 0)
            chosen(kept)
    }

    ShareFolderBrowser { id: browser }

    Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.45) }
    MouseArea { anchors.fill: parent }
    Rectangle {
        objectName: "folderPanel"
        anchors.centerIn: parent
        width: Math.min(620, panel.width - 60)
        height: Math.min(520, panel.height - 60)
        radius: 16
        color: panel.premium ? Qt.rgba(20 / 255, 30 / 255, 25 / 255, 1) : Theme.windowBackground
        border.color: Look.alpha(panel.accent, 0.3)
        Column {
            id: top
            x: 20; y: 18; width: parent.width - 40; spacing: 12
            Text { width: parent.width; wrapMode: Text.WordWrap; text: qsTr("network_scanner_panel_message"); color: Theme.primary; font.pixelSize: Theme.headlineSize; font.weight: Font.DemiBold }
            Rectangle {
                width: parent.width; height: 34; radius: 8
                color: panel.premium ? Qt.rgba(26 / 255, 42 / 255, 33 / 255, 1) : Theme.controlBackground
                Rectangle {
                    id: upButton
                    x: 4; anchors.verticalCenter: parent.verticalCenter; width: 28; height: 26; radius: 6
                    color: upHover.hovered ? Look.alpha(Theme.secondary, 0.25) : "transparent"
                    SymbolIcon { anchors.centerIn: parent; symbol: "chevron.left"; size: 12; color: Theme.secondary }
                    HoverHandler { id: upHover }
                    PressArea { anchors.fill: parent; onClicked: browser.up() }
                }
                Basic.TextField {
                    anchors.left: upButton.right; anchors.leftMargin: 6; anchors.right: parent.right; anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: browser.folder; color: Theme.primary; background: null
                    onAccepted: browser.open(text)
                }
            }
        }
        ListView {
            id: folders
            objectName: "folderList"
            anchors.top: top.bottom; anchors.topMargin: 10
            anchors.bottom: buttons.top; anchors.bottomMargin: 10
            x: 20; width: parent.width - 40
            clip: true
            model: browser.folders
            Basic.ScrollBar.vertical: Basic.ScrollBar {}
            delegate: Rectangle {
                required property string modelData
                readonly property string path: browser.childPath(modelData)
                readonly property bool isMarked: panel.marked.indexOf(path) >= 0
                width: ListView.view.width; height: 36; radius: 8
                color: rowHover.hovered ? Look.alpha(panel.accent, 0.12) : "transparent"
                HoverHandler { id: rowHover }
                SymbolIcon {
                    id: mark
                    x: 8; anchors.verticalCenter: parent.verticalCenter
                    symbol: parent.isMarked ? "checkmark.circle.fill" : "circle"; size: 18
                    color: parent.isMarked ? panel.accent : Theme.secondary
                    PressArea { anchors.fill: parent; anchors.margins: -6; onClicked: panel.toggleMark(parent.parent.path) }
                }
                SymbolIcon { id: folderSymbol; anchors.left: mark.right; anchors.leftMargin: 10; anchors.verticalCenter: parent.verticalCenter; symbol: "folder.fill"; size: 16; color: panel.accent }
                Text {
                    anchors.left: folderSymbol.right; anchors.leftMargin: 8; anchors.right: parent.right; anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: parent.modelData; elide: Text.ElideMiddle; color: Theme.primary; font.pixelSize: Theme.bodySize
                    PressArea { anchors.fill: parent; onClicked: browser.open(parent.parent.path) }
                }
            }
            Text {
                anchors.centerIn: parent
                visible: !browser.loading && browser.folders.length === 0
                text: browser.folder; color: Theme.secondary; font.pixelSize: Theme.captionSize
            }
            PremiumLoadingSpinner { anchors.centerIn: parent; visible: browser.loading; size: 24; lineWidth: 3; tint: panel.accent; isAnimating: visible }
        }
        Row {
            id: buttons
            anchors.right: parent.right; anchors.rightMargin: 20
            anchors.bottom: parent.bottom; anchors.bottomMargin: 18
            spacing: 12
            Row {
                anchors.verticalCenter: parent.verticalCenter
                visible: panel.marked.length > 0
                spacing: 4
                SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "checkmark.circle.fill"; size: 14; color: panel.accent }
                Text { anchors.verticalCenter: parent.verticalCenter; text: String(panel.marked.length); color: Theme.secondary; font.pixelSize: Theme.captionSize }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter; leftPadding: 12; rightPadding: 12
                text: qsTr("cancel"); color: Theme.secondary; font.pixelSize: Theme.bodySize
                PressArea { anchors.fill: parent; onClicked: panel.visible = false }
            }
            ModernButton { objectName: "chooseFoldersButton"; text: qsTr("network_scanner_choose_directories"); color: panel.accent; onClicked: panel.accept() }
        }
    }
}
