import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Sorvana.Ui
import Sorvana.Settings

// The updater's own window: the version found, the download, the verification, and Install or
// Cancel. Every state comes from the session; nothing here decides.
Window {
    id: root

    required property UpdateSession session
    readonly property color appGreen: Qt.rgba(0.12, 0.65, 0.25, 1)
    readonly property int phase: session ? session.phase : UpdateSession.Checking
    readonly property bool busy: phase === UpdateSession.Checking || phase === UpdateSession.Downloading
        || phase === UpdateSession.Installing
    readonly property bool done: phase === UpdateSession.UpToDate || phase === UpdateSession.Installed
        || phase === UpdateSession.ShownFile || phase === UpdateSession.Failed

    width: 420
    height: card.implicitHeight
    minimumWidth: 420
    maximumWidth: 420
    title: qsTr("update_window_title")
    color: Qt.rgba(0.08, 0.12, 0.10, 1)

    onClosing: if (session) session.cancel()

    ColumnLayout {
        id: card
        width: parent.width
        spacing: 14

        RowLayout {
            Layout.topMargin: 20
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            spacing: 14
            SymbolIcon {
                symbol: root.phase === UpdateSession.Failed ? "exclamationmark.triangle.fill"
                    : root.phase === UpdateSession.Found ? "arrow.down.circle.fill" : "checkmark.seal.fill"
                size: 30
                color: root.phase === UpdateSession.Failed ? "orange" : root.phase === UpdateSession.Found ? "orange" : root.appGreen
                Layout.preferredWidth: 34
                Layout.preferredHeight: 34
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Text {
                    Layout.fillWidth: true
                    objectName: "updateWindowTitle"
                    text: root.session ? qsTr(root.session.titleKey).replace("%@", root.session.version) : qsTr("updates_ready_title")
                    font.family: Theme.roundedFontFamily
                    font.pixelSize: 15
                    font.bold: true
                    color: "white"
                    wrapMode: Text.Wrap
                }
                Text {
                    Layout.fillWidth: true
                    text: {
                        switch (root.phase) {
                        case UpdateSession.Checking: return qsTr("updates_checking")
                        case UpdateSession.Found: return qsTr("updates_available_status")
                        case UpdateSession.UpToDate: return qsTr("updates_none_available")
                        case UpdateSession.Downloading: return qsTr("update_window_downloading")
                        case UpdateSession.Installing: return qsTr("update_window_installing")
                        case UpdateSession.Installed: return qsTr("update_window_installed")
                        case UpdateSession.ShownFile: return qsTr("update_window_shown_file")
                        default: return qsTr("update_window_failed").replace("%@", root.session ? root.session.message : "")
                        }
                    }
                    font.family: Theme.fontFamily
                    font.pixelSize: 13
                    color: Qt.rgba(1, 1, 1, 0.72)
                    wrapMode: Text.Wrap
                }
            }
        }

        ProgressBar {
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.fillWidth: true
            visible: root.busy
            indeterminate: true
        }

        RowLayout {
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            visible: root.session && root.session.verified
            spacing: 8
            SymbolIcon { symbol: "checkmark.shield.fill"; size: 14; color: root.appGreen }
            Text {
                Layout.fillWidth: true
                text: qsTr("update_window_verified")
                font.family: Theme.fontFamily
                font.pixelSize: 12
                color: root.appGreen
                wrapMode: Text.Wrap
            }
        }

        TextEdit {
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.fillWidth: true
            visible: root.phase === UpdateSession.ShownFile
            text: root.session ? root.session.filePath : ""
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.WrapAnywhere
            font.family: "monospace"
            font.pixelSize: 12
            color: "white"
        }

        RowLayout {
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 18
            spacing: 10
            Item { Layout.fillWidth: true }
            ModernButton {
                text: root.done ? qsTr("update_window_close") : qsTr("update_window_cancel")
                color: Qt.rgba(1, 1, 1, 0.16)
                onClicked: root.close()
            }
            ModernButton {
                visible: root.session && root.session.canInstall
                text: qsTr("updates_install")
                color: "orange"
                onClicked: root.session.install()
            }
        }
    }
}
