import QtQuick
import QtQuick.Controls
import Sorvana.Ui
import Sorvana.App

// The scene's one window: the main window view (or its placeholder until it exists), the
// floating scan panel and the privacy consent overlay above it, and the language menu in the
// window's menu bar.
ApplicationWindow {
    id: root

    required property QtObject scene

    title: qsTr("title")
    width: 1300
    height: 720
    minimumWidth: 1300
    minimumHeight: 720
    // Shown by the scene once its frame is restored.
    visible: false
    color: Qt.rgba(20 / 255, 30 / 255, 25 / 255, 1)

    menuBar: MenuBar {
        background: Rectangle {
            implicitHeight: 28
            color: Qt.rgba(26 / 255, 42 / 255, 33 / 255, 1)
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Qt.rgba(0.12, 0.65, 0.25, 0.35)
            }
        }
        delegate: MenuBarItem {
            id: barItem
            contentItem: Text {
                text: barItem.text
                color: "white"
                font.family: Theme.fontFamily
                font.pixelSize: 13
                verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle {
                color: barItem.highlighted ? Qt.rgba(1, 1, 1, 0.1) : "transparent"
            }
        }
        Menu {
            id: languageMenu
            title: qsTr("settings_language")
            Instantiator {
                model: root.scene.languageMenu.entries
                delegate: MenuItem {
                    required property var modelData
                    text: modelData.name
                    checkable: true
                    checked: modelData.checked
                    onTriggered: root.scene.languageMenu.selectLanguage(modelData.code)
                }
                onObjectAdded: (index, object) => languageMenu.insertItem(index, object)
                onObjectRemoved: (index, object) => languageMenu.removeItem(object)
            }
        }
    }

    Loader {
        id: content
        anchors.fill: parent
        source: root.scene.windowViewUrl
        focus: true
        // A window view that cannot be built leaves the placeholder, not an empty window.
        onStatusChanged: if (status === Loader.Error) source = "qrc:/Sorvana/App/MainWindowPlaceholder.qml"
        onLoaded: if (item.debugManager !== undefined) item.debugManager = root.scene.debugManager
    }

    // The floating scan panel over the detail area, in the top trailing corner, while the window
    // lists running or waiting scans.
    ZirezuvScanActivityHUD {
        id: scanPanel
        readonly property QtObject windowState: content.item && content.item.windowState !== undefined ? content.item.windowState : null
        activities: windowState ? windowState.hudActivities : []
        anchors.top: content.top
        anchors.topMargin: 22
        anchors.right: content.right
        anchors.rightMargin: 28
        onOpen: (target) => windowState.openScanActivity(target)
        onAbort: (activity) => windowState.abortScanActivity(activity.id)
    }

    // The consent card over a dimmed window; shown only when the consent view exists.
    Loader {
        anchors.fill: parent
        z: 100
        active: root.scene.showingPrivacyConsent && root.scene.privacyConsentViewUrl.toString() !== ""
        sourceComponent: Item {
            Rectangle {
                anchors.fill: parent
                color: Qt.rgba(0, 0, 0, 0.32)
            }
            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.AllButtons
            }
            Loader {
                id: consent
                anchors.centerIn: parent
                Component.onCompleted: setSource(root.scene.privacyConsentViewUrl, {
                    "showingPolicy": false,
                    "rankingEnabled": true,
                    "appGreen": Qt.rgba(0.12, 0.65, 0.25, 1)
                })
                Connections {
                    target: consent.item
                    ignoreUnknownSignals: true
                    function onChoice(rankingEnabled) { root.scene.handlePrivacyConsentChoice(rankingEnabled) }
                }
            }
        }
    }
}
