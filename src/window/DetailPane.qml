import QtQuick
import Sorvana.Core
import Sorvana.Ui
import Sorvana.Window

// The detail column: the screen the router picked for the selection, rebuilt whenever the
// selected item (or its server switch) changes.
Item {
    id: pane
    property ZirezuvWindowState windowState
    readonly property var route: windowState ? windowState.route : ({})

    // The scene's tool managers (ToolManagers), which answer each screen's document and manager;
    // none in a bare window view, which then shows the plain not-yet-available screen.
    property QtObject toolManagers: null

    readonly property string identity: (route.kind || "") + ":" + (route.item || "") + ":" + (route.availabilityKey || "")
    onIdentityChanged: build()
    Component.onCompleted: build()
    // The window's first frame shows this pane's background without a screen; the screen (and the
    // reading of its documents) waits until that frame is on the screen.
    readonly property bool firstFrameShown: !windowState || windowState.firstFrameShown
    onFirstFrameShownChanged: build()
    // Much of a screen's wording comes from C++ (its controller's texts, its list models' rows),
    // which QML's own retranslation does not reach: a language switch makes the screen anew, so
    // all of it reads the new language. Its results stay with its manager. The screen shown hears
    // the switch first (maintenance diagnoses again, its reasons being worded in the language):
    // it is made anew on the next turn.
    Connections {
        target: Strings
        function onLanguageChanged() { Qt.callLater(pane.build) }
    }

    Component.onDestruction: if (windowState) windowState.detailPaneDisappeared()

    // A flat accent in the premium look, the window's own backdrop in the plain one.
    Rectangle {
        anchors.fill: parent
        visible: !!(pane.windowState && pane.windowState.premium)
        color: Qt.rgba(0.12, 0.65, 0.25, 1)
    }
    WindowDetailBackground {
        objectName: "detailBackground"
        anchors.fill: parent
        visible: !(pane.windowState && pane.windowState.premium)
    }

    // The route is published anew whenever any tool's state or the scan queue changes. The loader
    // reads it only through these texts, which change only when the screen itself does: writing
    // its component again (even the same null) would throw away the screen that was loaded.
    // Each item's screen is its row in the tool registry, which the scene's tool managers read; an
    // item without one shows the plain not-yet-available screen.
    function screenUrlOf(r) { return r.kind !== "maintenance" && pane.toolManagers && r.item ? pane.toolManagers.screenUrl(r.item) : "" }
    function fallbackOf(r) { return r.kind === "maintenance" ? "maintenance" : screenUrlOf(r) === "" ? "notAvailable" : "" }
    readonly property string screenUrl: screenUrlOf(route)
    readonly property string fallback: fallbackOf(route)

    // A screen is built when it is routed to, between frames: the window shows (with the sidebar
    // and this pane's background) before the screen's build is done, and a heavy screen never
    // holds a frame up. (Engines without a window's incubation, as in tests, build at once.)
    // Every routed screen is made with its manager and the window's state as initial properties,
    // so what it does on arrival (in Component.onCompleted) already has both.
    Loader {
        id: loader
        objectName: "detailLoader"
        anchors.fill: parent
        asynchronous: true
        // A route that changed while a screen was still being built is built once that one is.
        onStatusChanged: if (status !== Loader.Loading && pane.buildPending) pane.build()
    }
    property bool buildPending: false
    // A drive mounted while the storage screen shows: the screen turns to it.
    Binding {
        target: loader.item
        property: "preferredMountPoint"
        value: pane.route.preferredStorageMountPoint
        when: loader.status === Loader.Ready && pane.route.item === "storage" && !!pane.route.preferredStorageMountPoint
        restoreMode: Binding.RestoreNone
    }
    // The settings screen's link to the About screen.
    Connections {
        target: loader.item
        ignoreUnknownSignals: true
        function onOpenAbout() { if (pane.windowState) pane.windowState.selectItem("about") }
    }
    // Read from the route itself: the change of `identity` can come before the properties derived
    // from the same route have followed it.
    function build() {
        if (!pane.firstFrameShown)
            return
        // A screen half made is not torn down: the engine then destroys objects whose bindings
        // still run on the parts not yet made, and the program ended on a crash (a quick second
        // route, or a key, while a heavy screen was built between frames).
        if (loader.status === Loader.Loading) {
            pane.buildPending = true
            return
        }
        pane.buildPending = false
        loader.sourceComponent = undefined
        loader.source = ""
        const r = pane.windowState ? pane.windowState.route : ({})
        const fallback = fallbackOf(r)
        if (fallback === "maintenance") {
            loader.sourceComponent = maintenanceNotice
        } else if (fallback === "notAvailable") {
            loader.sourceComponent = notAvailable
        } else {
            // A screen that keeps its own state is given no manager, so its own default stays.
            const properties = { windowState: pane.windowState }
            const manager = pane.toolManagers ? pane.toolManagers.screenManager(r.item) : null
            if (manager)
                properties.manager = manager
            // The storage screen opens on the drive it was asked for (a drive just mounted).
            if (r.item === "storage" && r.preferredStorageMountPoint)
                properties.preferredMountPoint = r.preferredStorageMountPoint
            const url = screenUrlOf(r)
            keepCompiled(url)
            loader.setSource(url, properties)
        }
    }

    // A screen's document, once opened, stays compiled for the session. The engine drops from its
    // type cache every document no object is made of at that moment (the screens not showing, with
    // the parts only they use) and compiles it again on the next visit; what a compilation
    // registers with the engine stays until the engine ends, so a long session of moving between
    // screens grew by megabytes. A component of each document opened keeps it in the cache: the
    // documents are the program's own fixed set, compiled once.
    property var keptScreens: ({})
    function keepCompiled(url) {
        if (url !== "" && !keptScreens[url])
            keptScreens[url] = Qt.createComponent(url, Component.Asynchronous, pane)
    }

    Component {
        id: notAvailable
        NotAvailableScreen {
            premium: pane.windowState.premium
            titleKey: pane.route.screenTitleKey
            icon: pane.route.screenIcon
        }
    }

    Component {
        id: maintenanceNotice
        ToolMaintenanceNotice {
            premium: pane.windowState.premium
            title: pane.route.title
            icon: pane.route.icon
        }
    }
}
