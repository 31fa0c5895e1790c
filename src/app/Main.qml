import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Sorvana.Ui
import Sorvana.App

// The scene's one window: the main window view (or its placeholder until it exists), the
// floating scan panel and the privacy consent overlay above it, and the window's menu bar with the
// application's entries and the language menu.
ApplicationWindow {
    id: root

    required property QtObject scene
    // Performs the actions the status item's menu offers ("checkForUpdates", "quit"); none in a
    // bare window.
    property QtObject shell: null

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
            leftPadding: 6
            rightPadding: 6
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
        // The application's own entries, where a Linux user looks for them. Their items are made
        // when the menu first opens, as the language menu's are: an item of the style loads its
        // images, and the window's first image load sets up every image format Qt has, which the
        // first frame does not need. The actions (and the quit shortcut) exist from the start.
        Menu {
            id: applicationMenu
            title: qsTr("title")
            delegate: CompactMenuItem {}
            property bool itemsMade: false
            MenuBarArrow { menu: applicationMenu; sequence: "Right" }
            MenuBarArrow { menu: applicationMenu; sequence: "Left"; step: -1 }
            onAboutToShow: {
                if (itemsMade)
                    return
                itemsMade = true
                addAction(aboutAction)
                addAction(updatesAction)
                // Made inside the menu's list (an item), where the menu puts it anyway: made with
                // the menu itself as its parent, which is no item, it was "not placed in the scene".
                addItem(menuSeparator.createObject(applicationMenu.contentItem))
                addAction(quitAction)
            }
            Component {
                id: menuSeparator
                MenuSeparator {}
            }
        }
        // One language of the list is the choice: the items stay while a choice is made, and the
        // menu closes once it is.
        // The items are made when the menu first opens: each is drawn in its language's own face,
        // and the CJK and Devanagari faces are loaded only when a text needs them.
        Menu {
            id: languageMenu
            title: qsTr("settings_language")
            property bool itemsWanted: false
            MenuBarArrow { menu: languageMenu; sequence: "Right" }
            MenuBarArrow { menu: languageMenu; sequence: "Left"; step: -1 }
            onAboutToShow: itemsWanted = true
            ActionGroup {
                id: languageChoice
                exclusive: true
            }
            Instantiator {
                active: languageMenu.itemsWanted
                model: root.scene.languageMenu.languages
                delegate: CompactMenuItem {
                    id: languageItem
                    required property var modelData
                    action: Action {
                        text: languageItem.modelData.name
                        checkable: true
                        checked: root.scene.languageMenu.currentCode === languageItem.modelData.code
                        ActionGroup.group: languageChoice
                        onTriggered: {
                            root.scene.languageMenu.selectLanguage(languageItem.modelData.code)
                            // Triggering toggled the check by hand; the stored choice rules again.
                            checked = Qt.binding(() => root.scene.languageMenu.currentCode === languageItem.modelData.code)
                            languageMenu.dismiss()
                        }
                    }
                    font.family: languageItem.modelData.fontFamily
                    // The name, and at the trailing end a check mark on the chosen language.
                    contentItem: Text {
                        rightPadding: checkmark.width + languageItem.spacing
                        text: languageItem.text
                        font: languageItem.font
                        color: languageItem.palette.windowText
                        elide: Text.ElideRight
                        verticalAlignment: Text.AlignVCenter
                    }
                    indicator: SymbolIcon {
                        id: checkmark
                        x: languageItem.mirrored ? languageItem.leftPadding : languageItem.width - width - languageItem.rightPadding
                        y: languageItem.topPadding + (languageItem.availableHeight - height) / 2
                        width: 16
                        symbol: "checkmark"
                        size: 12
                        weight: Font.DemiBold
                        visible: languageItem.checked
                        color: languageItem.palette.windowText
                    }
                }
                onObjectAdded: (index, object) => languageMenu.insertItem(index, object)
                onObjectRemoved: (index, object) => languageMenu.removeItem(object)
            }
        }
    }

    // The menus' rows at the height of a desktop menu's, not the touch-sized rows of the style.
    component CompactMenuItem: MenuItem {
        implicitHeight: 30
    }

    Action {
        id: aboutAction
        text: qsTr("about")
        onTriggered: if (content.item && content.item.windowState) content.item.windowState.selectItem("about")
    }
    Action {
        id: updatesAction
        text: qsTr("menu_check_updates")
        onTriggered: if (root.shell) root.shell.performMenuAction("checkForUpdates", undefined)
    }
    Action {
        id: quitAction
        objectName: "quitAction"
        text: qsTr("quit")
        onTriggered: root.shell ? root.shell.performMenuAction("quit", undefined) : Qt.quit()
    }
    // Ctrl+Q quits from every window of the program and whatever is open in it: the update-check
    // card (a window of its own), a modal dialog, a sheet, the tray's popover. The action's own
    // shortcut would be the window's only, and a modal dialog of the window would hold it. It is
    // Ctrl+Q whatever the platform's key scheme says, as in every application of a Linux desktop.
    // F10 opens the menu bar's first menu, as in every application of the desktop; Up and Down
    // go through its entries, Left and Right to the menu beside it (each menu's MenuBarArrows: an
    // open menu holds back the window's own shortcuts), Escape closes it.
    function openMenuBarMenu(index) {
        const count = root.menuBar.count
        const item = count > 0 ? root.menuBar.itemAt(((index % count) + count) % count) : null
        if (item && !item.menu.visible) {
            item.triggered() // as a click on it: the bar opens its menu and closes the one open
            item.menu.currentIndex = 0 // from its first entry, not the one highlighted last time
        }
    }
    function openMenuBarIndex() {
        for (let i = 0; i < root.menuBar.count; ++i)
            if (root.menuBar.menuAt(i).visible)
                return i
        return -1
    }
    component MenuBarArrow: Shortcut {
        required property Menu menu
        property int step: 1
        enabled: menu.visible
        onActivated: root.openMenuBarMenu(root.openMenuBarIndex() + (root.menuBar.mirrored ? -step : step))
    }
    readonly property bool menuBarMenuOpen: applicationMenu.visible || languageMenu.visible
    Shortcut {
        objectName: "menuBarShortcut"
        sequence: "F10"
        enabled: root.menuBar.enabled && !root.menuBarMenuOpen
        onActivated: root.openMenuBarMenu(0)
    }
    Shortcut {
        objectName: "quitShortcut"
        sequence: "Ctrl+Q"
        context: Qt.ApplicationShortcut
        onActivated: quitAction.trigger()
    }

    // The keyboard in every screen and dialog of the window, and the ring that shows its focus.
    KeyboardFocus {
        id: keyboardFocus
        window: root
    }
    FocusRing {
        keys: keyboardFocus
    }

    Loader {
        id: content
        anchors.fill: parent
        focus: true
        // The window view is made with the scene's window state, managers and debug manager, so
        // nothing it does at its start runs without them.
        Component.onCompleted: {
            if (root.scene.windowViewUrl.toString() === "")
                source = "qrc:/Sorvana/App/MainWindowPlaceholder.qml"
            else
                setSource(root.scene.windowViewUrl, {
                    windowState: root.scene.windowState,
                    toolManagers: root.scene.toolManagers,
                    debugManager: root.scene.debugManager
                })
        }
        // A window view that cannot be built leaves the placeholder, not an empty window.
        onStatusChanged: if (status === Loader.Error) source = "qrc:/Sorvana/App/MainWindowPlaceholder.qml"
    }

    // The floating scan panel over the detail area, in the top trailing corner, while the window
    // lists running or waiting scans. It is made when the first scan is listed and then kept (a
    // window without scans never builds it); its model puts it back, folded, when the list empties.
    Loader {
        id: scanPanel
        objectName: "scanPanel"
        readonly property QtObject windowState: content.item && content.item.windowState !== undefined ? content.item.windowState : null
        readonly property var activities: windowState ? windowState.hudActivities : []
        active: false
        onActivitiesChanged: if (activities.length > 0) active = true
        anchors.top: content.top
        anchors.topMargin: 22
        anchors.right: content.right
        anchors.rightMargin: 28
        // By address, so that its types are read only when it is first made.
        source: active ? "qrc:/Sorvana/App/ZirezuvScanActivityHUD.qml" : ""
    }
    Binding {
        target: scanPanel.item
        property: "activities"
        value: scanPanel.activities
        when: scanPanel.item !== null
    }
    Connections {
        target: scanPanel.item
        ignoreUnknownSignals: true
        function onOpen(target) { scanPanel.windowState.openScanActivity(target) }
        function onAbort(activity) { scanPanel.windowState.abortScanActivity(activity.id) }
    }

    // Why a clean-up removed nothing (no authentication could be asked for), or that no file
    // manager could show an entry. Stays until closed; made only while there is a notice.
    Loader {
        z: 90
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 18
        active: root.scene.windowNotice !== undefined && root.scene.windowNotice !== ""
        sourceComponent: Rectangle {
            objectName: "windowNotice"
            width: Math.min(root.width - 80, noticeText.implicitWidth + 80)
            height: noticeText.implicitHeight + 24
            radius: 10
            color: Qt.rgba(32 / 255, 54 / 255, 41 / 255, 0.97)
            border.width: 1
            border.color: Qt.rgba(1, 0.6, 0, 0.6)
            Text {
                id: noticeText
                x: 16
                width: parent.width - 56
                anchors.verticalCenter: parent.verticalCenter
                wrapMode: Text.WordWrap
                text: root.scene.windowNotice
                color: "white"
                font.family: Theme.fontFamily
                font.pixelSize: 13
            }
            Text {
                anchors.right: parent.right
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                text: "\u2715"
                color: Qt.rgba(1, 1, 1, 0.8)
                font.pixelSize: 13
                PressArea { anchors.fill: parent; anchors.margins: -6; onClicked: root.scene.dismissWindowNotice() }
            }
        }
    }

    // The consent card over a dimmed window; shown only when the consent view exists. The layer
    // lies over the whole window, its menu bar included, and the window under it takes neither
    // the pointer nor the keyboard (Tab stays on the card, as it stays on the policy the card
    // opens over itself) until it goes.
    readonly property bool consentShown: root.scene.showingPrivacyConsent && root.scene.privacyConsentViewUrl.toString() !== ""
    Binding {
        target: content
        property: "enabled"
        value: false
        when: root.consentShown
    }
    Binding {
        target: root.menuBar
        property: "enabled"
        value: false
        when: root.consentShown
    }
    // What the card covers holds its ambient motion (Home's rising dots behind it, say).
    Binding {
        target: Look
        property: "coverShown"
        value: root.consentShown
    }
    Loader {
        objectName: "privacyConsentLayer"
        parent: T.Overlay.overlay
        anchors.fill: parent
        z: 100
        active: root.consentShown
        // The card's buttons have no key of their own: Escape closes nothing.
        sourceComponent: SheetLayer {
            dimColor: Qt.rgba(0, 0, 0, 0.32)
            Loader {
                id: consent
                anchors.centerIn: parent
                Component.onCompleted: setSource(root.scene.privacyConsentViewUrl, {
                    "showingPolicy": false,
                    "rankingEnabled": false,
                    "appGreen": Qt.rgba(0.12, 0.65, 0.25, 1)
                })
                Connections {
                    target: consent.item
                    ignoreUnknownSignals: true
                    function onChoice(rankingEnabled) { root.scene.handlePrivacyConsentChoice(rankingEnabled) }
                    function onDeclined() { root.scene.handlePrivacyConsentDecline() }
                }
            }
        }
    }
}
