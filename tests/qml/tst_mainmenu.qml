import QtQuick
import QtQuick.Controls
import QtTest

Item {
    id: scene
    width: 400
    height: 300

    readonly property url mainUrl: "qrc:/Sorvana/App/Main.qml"

    // What the window reads of the application scene.
    Component {
        id: fakeScene
        QtObject {
            property QtObject languageMenu: QtObject {
                property var languages: [
                    { code: "en", name: "English", fontFamily: "Noto Sans" },
                    { code: "pt", name: "Português", fontFamily: "Noto Sans" },
                    { code: "hi", name: "हिन्दी", fontFamily: "Noto Sans Devanagari" },
                ]
                property string currentCode: "en"
                property var chosen: []
                function selectLanguage(code) { chosen.push(code); currentCode = code }
            }
            property url windowViewUrl: ""
            property url privacyConsentViewUrl: ""
            property bool showingPrivacyConsent: false
        }
    }
    // A scene whose window view is a stand-in over a window state that lists scans.
    Component {
        id: fakeSceneWithView
        QtObject {
            property QtObject languageMenu: QtObject {
                property var languages: []
                property string currentCode: "en"
            }
            property url windowViewUrl: Qt.resolvedUrl("data/FakeWindowView.qml")
            property url privacyConsentViewUrl: ""
            property bool showingPrivacyConsent: false
            property string windowNotice: ""
            property QtObject windowState: QtObject {
                property var hudActivities: []
                property var opened: []
                property var aborted: []
                function openScanActivity(target) { opened.push(target) }
                function abortScanActivity(id) { aborted.push(id) }
            }
            property QtObject toolManagers: null
            property QtObject debugManager: null
        }
    }
    Component {
        id: fakeShell
        QtObject {
            property var actions: []
            function performMenuAction(action, represented) { actions.push(action) }
        }
    }

    TestCase {
        name: "MainWindowMenu"
        when: windowShown

        function makeWindow() {
            const component = Qt.createComponent(scene.mainUrl)
            compare(component.status, Component.Ready, component.errorString())
            const sceneObject = createTemporaryObject(fakeScene, scene)
            const shell = createTemporaryObject(fakeShell, scene)
            const window = component.createObject(null, { scene: sceneObject, shell: shell, visible: true })
            verify(window)
            waitForRendering(window.contentItem)
            return { window: window, scene: sceneObject, shell: shell }
        }
        function menuTitled(bar, title) {
            for (let i = 0; i < bar.count; ++i)
                if (bar.menuAt(i).title === title)
                    return bar.menuAt(i)
            return null
        }

        function test_aLanguageChoiceIsOneOfAGroupAndClosesTheMenu() {
            const w = makeWindow()
            const menu = menuTitled(w.window.menuBar, qsTr("settings_language"))
            verify(menu)
            menu.open()
            tryCompare(menu, "opened", true)
            compare(menu.count, 3)
            const checked = () => [0, 1, 2].filter(i => menu.itemAt(i).checked)
            compare(checked(), [0])
            compare(menu.itemAt(2).font.family, "Noto Sans Devanagari")

            const items = [menu.itemAt(0), menu.itemAt(1), menu.itemAt(2)]
            items[1].action.trigger()
            tryCompare(menu, "visible", false)
            compare(w.scene.languageMenu.chosen, ["pt"])
            compare(checked(), [1])
            compare(menu.count, 3)
            compare(menu.itemAt(1), items[1]) // the same items: nothing was rebuilt under the pointer

            // A choice made elsewhere (the status item's menu) moves the mark, also back again.
            w.scene.languageMenu.currentCode = "hi"
            compare(checked(), [2])
            w.scene.languageMenu.currentCode = "pt"
            compare(checked(), [1])
            w.window.destroy()
        }

        // F10 opens the application menu, as in every desktop application; the arrows go on to
        // the language menu, Escape closes what is open.
        function test_f10OpensTheMenuBar() {
            const w = makeWindow()
            const app = menuTitled(w.window.menuBar, qsTr("title"))
            const languages = menuTitled(w.window.menuBar, qsTr("settings_language"))
            verify(app && languages)
            w.window.requestActivate()
            tryCompare(w.window, "active", true)
            keyClick(Qt.Key_F10)
            tryCompare(app, "opened", true)
            compare(app.currentIndex, 0)
            keyClick(Qt.Key_Right)
            tryCompare(languages, "opened", true)
            verify(!app.visible)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Escape)
            tryCompare(languages, "visible", false)
            // Opened again from the keyboard, a menu starts at its first entry, not at the one
            // highlighted last time.
            keyClick(Qt.Key_F10)
            tryCompare(app, "opened", true)
            keyClick(Qt.Key_Right)
            tryCompare(languages, "opened", true)
            compare(languages.currentIndex, 0)
            keyClick(Qt.Key_Escape)
            tryCompare(languages, "visible", false)
            w.window.destroy()
        }

        // The floating scan panel is made with the first listed scan and kept after the last one
        // ends, so a window that never scans never builds it, and where it was dragged to stays.
        function test_theScanPanelIsMadeWithTheFirstScanAndKept() {
            const component = Qt.createComponent(scene.mainUrl)
            compare(component.status, Component.Ready, component.errorString())
            const sceneObject = createTemporaryObject(fakeSceneWithView, scene)
            const window = component.createObject(null, { scene: sceneObject, visible: true })
            verify(window)
            waitForRendering(window.contentItem)
            const panel = findChild(window.contentItem, "scanPanel")
            verify(panel)
            compare(panel.item, null)

            const state = sceneObject.windowState
            state.hudActivities = [{ id: "scan-1", title: "Caches", target: "caches", progress: 0.4, canAbort: true }]
            tryVerify(() => panel.item !== null)
            const hud = panel.item
            compare(hud.activities.length, 1)
            tryVerify(() => hud.visible && hud.opacity === 1)
            hud.open("caches")
            hud.abort({ id: "scan-1" })
            compare(state.opened, ["caches"])
            compare(state.aborted, ["scan-1"])

            // It leaves as it came, showing the scan it showed until it is gone.
            state.hudActivities = []
            compare(panel.item, hud)
            compare(hud.activities.length, 0)
            if (hud.visible)
                compare(hud.primary.title, "Caches")
            tryVerify(() => !hud.model.hasPrimary)
            verify(!hud.visible)
            window.destroy()
        }

        // The menu's items are made when it first opens (the first frame needs none of them);
        // its actions, and the quit shortcut, are there from the start.
        function test_theApplicationMenuOffersAboutUpdatesAndQuit() {
            const w = makeWindow()
            const menu = menuTitled(w.window.menuBar, qsTr("title"))
            verify(menu)
            compare(menu.count, 0)
            const quitAction = findChild(w.window.contentItem, "quitAction")
            verify(quitAction)
            verify(quitAction.enabled)
            // Ctrl+Q, for the whole application (every window, past a modal dialog).
            const quitShortcut = findChild(w.window.contentItem, "quitShortcut")
            verify(quitShortcut)
            compare(quitShortcut.sequence, "Ctrl+Q")
            compare(quitShortcut.context, Qt.ApplicationShortcut)

            const itemsAfterOpening = () => {
                menu.open()
                tryCompare(menu, "opened", true)
                const texts = []
                for (let i = 0; i < menu.count; ++i)
                    texts.push(menu.actionAt(i) ? menu.actionAt(i).text : "-")
                menu.close()
                tryCompare(menu, "visible", false)
                return texts
            }
            const entries = [qsTr("about"), qsTr("menu_check_updates"), "-", qsTr("quit")]
            compare(itemsAfterOpening(), entries)
            compare(itemsAfterOpening(), entries) // opened again: the same items, none added
            const quit = menu.actionAt(menu.count - 1)
            compare(quit, quitAction)
            menu.actionAt(1).trigger()
            quit.trigger()
            compare(w.shell.actions, ["checkForUpdates", "quit"])
            w.window.destroy()
        }
    }
}
