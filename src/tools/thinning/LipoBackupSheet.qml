import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui

// The backup manager: every backup with its restore and delete buttons, or that there are none.
LipoSheet {
    id: backupSheet
    objectName: "backupSheet"
    property QtObject controller: null
    sheetWidth: 620
    padding: 22
    wanted: controller.backupManagerOpen
    onDismissed: controller.closeBackupManager()
    // Each time it comes on screen it prunes and lists the backups anew.
    Connections { target: backupSheet; function onOpened() { backupSheet.controller.backupManagerShown() } }
    // The rows, kept in step with the screen's list one backup at a time, so a backup that goes
    // leaves its row to fade out and the others move up.
    ListModel { id: rows }
    function syncRows() {
        const next = controller.backups
        const wanted = {}
        for (const b of next)
            wanted[b.backupPath] = true
        for (let i = rows.count - 1; i >= 0; --i)
            if (!wanted[rows.get(i).backupPath])
                rows.remove(i)
        for (let i = 0; i < next.length; ++i) {
            let at = -1
            for (let k = i; k < rows.count; ++k)
                if (rows.get(k).backupPath === next[i].backupPath) { at = k; break }
            if (at < 0) {
                rows.insert(i, next[i])
                continue
            }
            if (at !== i)
                rows.move(at, i, 1)
            rows.set(i, next[i])
        }
    }
    Connections { target: controller; function onBackupsChanged() { backupSheet.syncRows() } }
    Component.onCompleted: syncRows()
    contentItem: ColumnLayout {
        spacing: 16
        RowLayout {
            Layout.fillWidth: true
            Column {
                Layout.fillWidth: true
                spacing: 4
                Text { text: qsTr("lipo_backups_title"); color: Theme.primary; font.family: Theme.fontFamily; font.pixelSize: Theme.title2Size; font.bold: true }
                Text { text: qsTr("lipo_backups_subtitle"); color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: Theme.subheadlineSize }
            }
            SymbolIcon {
                objectName: "backupClose"
                symbol: "xmark.circle.fill"; size: 20
                color: closeHover.hovered ? "white" : Look.alpha(Theme.secondary, 0.6)
                scale: closeHover.hovered ? 1.12 : 1
                Behavior on scale { NumberAnimation { duration: 150; easing.type: Easing.InOutQuad } }
                Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.InOutQuad } }
                HoverHandler { id: closeHover; cursorShape: Qt.PointingHandCursor }
                PressArea { anchors.fill: parent; anchors.margins: -4; onClicked: controller.closeBackupManager() }
            }
        }
        // The list and its empty state fade into each other, and a row that goes fades out
        // (0.2 s), as the number of backups changes.
        ListView {
            id: backupList
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(420, contentHeight)
            readonly property bool shown: controller.backups.length > 0
            visible: shown || opacity > 0
            opacity: shown ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
            Behavior on Layout.preferredHeight { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
            clip: true
            spacing: 10
            model: rows
            add: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200; easing.type: Easing.InOutQuad } }
            remove: Transition { NumberAnimation { property: "opacity"; to: 0; duration: 200; easing.type: Easing.InOutQuad } }
            displaced: Transition { NumberAnimation { property: "y"; duration: 200; easing.type: Easing.InOutQuad } }
            Basic.ScrollBar.vertical: Basic.ScrollBar { policy: Basic.ScrollBar.AsNeeded }
            delegate: Rectangle {
                objectName: "backup_" + model.appName
                width: ListView.view.width
                height: Math.max(66, backupTexts.implicitHeight + 24)
                radius: 10
                color: screen.premium ? Look.alpha(screen.surface, 0.98) : Theme.controlBackground
                RowLayout {
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 12
                    // The file manager's picture of the copy (a folder), else an archive box.
                    Image {
                        objectName: "backupIcon"
                        Layout.preferredWidth: 42; Layout.preferredHeight: 42
                        sourceSize: Qt.size(84, 84)
                        fillMode: Image.PreserveAspectFit
                        source: "image://desktopicon/inode-directory,folder?symbol=archivebox.fill&color=" + encodeURIComponent(String(screen.appGreen))
                    }
                    Column {
                        id: backupTexts
                        Layout.fillWidth: true
                        spacing: 4
                        Text { text: model.appName; color: Theme.primary; font.family: Theme.fontFamily; font.pixelSize: 14; font.weight: Font.DemiBold }
                        Text { width: parent.width; text: model.originalPath; elide: Text.ElideMiddle; color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize }
                        Text { text: model.detail; color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize }
                    }
                    Rectangle {
                        objectName: "restoreButton"
                        width: restoreText.implicitWidth + 32; height: restoreText.implicitHeight + 12; radius: height / 2
                        color: screen.appGreen
                        scale: restoreHover.hovered ? 1.04 : 1
                        Behavior on scale { NumberAnimation { duration: 150; easing.type: Easing.InOutQuad } }
                        layer.enabled: true
                        layer.effect: Shadow {
                            shadowColor: restoreHover.hovered ? Look.alpha(screen.appGreen, 0.35) : "transparent"
                            shadowRadius: restoreHover.hovered ? 8 : 0
                            offsetY: restoreHover.hovered ? 2 : 0
                        }
                        Text { id: restoreText; anchors.centerIn: parent; text: qsTr("lipo_restore_backup"); color: "white"; font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.DemiBold }
                        HoverHandler { id: restoreHover; cursorShape: Qt.PointingHandCursor }
                        PressArea { anchors.fill: parent; onClicked: controller.restoreBackup(model.backupPath) }
                    }
                    Rectangle {
                        objectName: "deleteButton"
                        width: deleteText.implicitWidth + 24; height: deleteText.implicitHeight + 12; radius: height / 2
                        color: Look.alpha(Theme.red, deleteHover.hovered ? 0.18 : 0.06)
                        scale: deleteHover.hovered ? 1.04 : 1
                        Behavior on scale { NumberAnimation { duration: 150; easing.type: Easing.InOutQuad } }
                        Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.InOutQuad } }
                        Text { id: deleteText; anchors.centerIn: parent; text: qsTr("delete"); color: Theme.red; font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.DemiBold }
                        HoverHandler { id: deleteHover; cursorShape: Qt.PointingHandCursor }
                        PressArea { anchors.fill: parent; onClicked: controller.deleteBackup(model.backupPath) }
                    }
                }
            }
        }
        Column {
            objectName: "noBackups"
            Layout.fillWidth: true
            Layout.minimumHeight: 220
            readonly property bool shown: controller.backups.length === 0
            visible: shown
            opacity: shown ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
            spacing: 10
            topPadding: 60
            SymbolIcon { anchors.horizontalCenter: parent.horizontalCenter; symbol: "archivebox"; size: 42; weight: Font.DemiBold; color: Theme.secondary }
            Text { anchors.horizontalCenter: parent.horizontalCenter; text: qsTr("lipo_no_backups"); color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: Theme.headlineSize }
        }
    }
}
