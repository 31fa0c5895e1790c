import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui
import Sorvana.Settings

// The settings screen: the header, then a scrolling column of cards: the general card beside the
// right column (the update card over the uninstall card), the sidebar tools card and the
// permissions card. What the settings hold and what a switch does is the manager's
// (SettingsManager); this file lays it out.
//
// The update card, the uninstall card and its confirmation are cards of their own, placed in the
// slots below by their URL (UpdateSettingsCard, UninstallSettingsCard, UninstallConfirmation by
// default). A card placed there is given this screen as its `screen`: it finds
// `screen.dropdowns` (the one DropdownHost of the screen, its picker's id is "updates"),
// `screen.controlWidth`, `screen.appGreen`, `screen.updateManager`, `screen.manager` and
// `screen.showingUninstallPopup`; it wraps itself in SettingsCardWrapper (the uninstall card with
// `hoverBorderColor: Theme.red`).
Item {
    id: view
    objectName: "settingsView"

    property QtObject manager: null
    // The main window, when the router placed the screen (the About screen is one of its items).
    property QtObject windowState: null
    signal openAbout()

    // ---- the slots of the update and uninstall cards (a scene may place others) ----
    property url updateCardSource: "UpdateSettingsCard.qml"
    property url uninstallCardSource: "UninstallSettingsCard.qml"
    property url uninstallOverlaySource: "UninstallConfirmation.qml"

    readonly property color appGreen: Qt.rgba(0.12, 0.65, 0.25, 1)
    readonly property real controlWidth: 160
    readonly property bool premium: Look.premium
    readonly property QtObject updateManager: manager ? manager.updateManager : null
    readonly property QtObject permissionManager: manager ? manager.permissionManager : null
    readonly property var openDropdown: dropdowns.openDropdown
    readonly property bool anyDropdownOpen: openDropdown !== null && openDropdown !== undefined
    property alias dropdowns: dropdowns

    property bool isVisible: false
    property bool showingPrivacyPolicy: false
    property bool showingUninstallPopup: false

    DropdownHost { id: dropdowns }

    function appear() {
        isVisible = false
        entrance.interval = Look.transitions ? 80 : 0
        entrance.restart()
        if (manager)
            manager.appeared()
    }
    Component.onCompleted: appear()
    Component.onDestruction: if (manager) manager.disappeared()
    Timer { id: entrance; onTriggered: view.isVisible = true }

    // The application becomes active, or a window becomes key: the permissions are checked again
    // (the checklist runs one check for triggers that come together).
    Connections {
        target: Qt.application
        function onStateChanged() { if (Qt.application.state === Qt.ApplicationActive && view.manager) view.manager.refreshPermissions() }
    }
    Connections {
        target: view.Window.window
        ignoreUnknownSignals: true
        function onActiveChanged() { if (view.Window.window && view.Window.window.active && view.manager) view.manager.refreshPermissions() }
    }

    ZirezuvDetailBackground { anchors.fill: parent; appGreen: view.appGreen }

    // A click on the screen outside a control closes the open list and ends text editing.
    TapHandler {
        objectName: "outsideTap" // no control: the screen's empty space
        onTapped: {
            Look.withTransitionPreference(() => dropdowns.close())
            Qt.callLater(view.focusWindowContent)
        }
    }
    // A call of the screen's own, dropped if it is gone by the next turn.
    function focusWindowContent() { if (view.Window.window) view.Window.window.contentItem.forceActiveFocus() }

    Column {
        id: header
        z: 10
        x: 30
        width: parent.width - 60
        y: 22 + (view.isVisible ? 0 : 20)
        opacity: view.isVisible ? 1 : 0
        spacing: 16
        Behavior on opacity { enabled: Look.transitions; NumberAnimation { duration: 500; easing.type: Easing.OutCubic } }
        Behavior on y { enabled: Look.transitions; NumberAnimation { duration: 500; easing.type: Easing.OutCubic } }

        Row {
            spacing: 16
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                symbol: "gearshape"
                size: 48
                color: view.appGreen
                layer.enabled: view.premium
                layer.effect: PremiumGlow { glowColor: view.appGreen; active: view.premium; glowRadius: 13; glowOpacity: 0.5 }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                Text {
                    text: qsTr("settings")
                    color: Theme.primary
                    font.family: Theme.roundedFontFamily
                    font.pixelSize: Theme.largeTitleSize
                    font.bold: true
                }
                Text {
                    text: qsTr("settings_subtitle")
                    color: Theme.secondary
                    font.family: Theme.roundedFontFamily
                    font.pixelSize: Theme.subheadlineSize
                }
            }
        }
        // The way to the About screen; the window that placed this screen answers it.
        Text {
            objectName: "settingsAboutLink"
            text: qsTr("about")
            color: aboutHover.hovered ? Qt.lighter(view.appGreen, 1.2) : view.appGreen
            font.family: Theme.roundedFontFamily
            font.pixelSize: Theme.subheadlineSize
            font.underline: aboutHover.hovered
            HoverHandler { id: aboutHover; cursorShape: Qt.PointingHandCursor }
            PressArea { anchors.fill: parent; onClicked: view.openAbout() }
        }
        ToolHeaderDivider { width: parent.width; accent: view.appGreen }
    }

    Flickable {
        id: scroller
        objectName: "settingsScroller"
        anchors.top: header.bottom
        anchors.topMargin: 16
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: cards.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        opacity: view.isVisible ? 1 : 0
        Behavior on opacity { enabled: Look.transitions; SequentialAnimation { PauseAnimation { duration: 140 } NumberAnimation { duration: 500; easing.type: Easing.OutCubic } } }
        transform: Translate {
            y: view.isVisible ? 0 : 20
            Behavior on y { enabled: Look.transitions; SequentialAnimation { PauseAnimation { duration: 140 } NumberAnimation { duration: 500; easing.type: Easing.OutCubic } } }
        }
        layer.enabled: true
        layer.effect: EdgeFadeMask { fadeTop: true; fadeBottom: true }
        Basic.ScrollBar.vertical: Basic.ScrollBar { policy: Basic.ScrollBar.AsNeeded }

        Column {
            id: cards
            x: 16
            y: 16
            width: scroller.width - 32
            spacing: 12

            Row {
                id: columns
                objectName: "settingsColumns"
                width: parent.width
                spacing: 12
                z: view.openDropdown === "idioma" || view.openDropdown === "updates" ? 220 : 0

                GeneralSettingsCard {
                    id: generalCard
                    objectName: "generalCard"
                    width: (columns.width - 12) / 2
                    screen: view
                    z: view.openDropdown === "idioma" ? 220 : 0
                }
                Column {
                    id: rightColumn
                    objectName: "settingsRightColumn"
                    width: (columns.width - 12) / 2
                    spacing: 12
                    z: view.openDropdown === "updates" ? 190 : 0

                    Loader {
                        id: updateCardSlot
                        objectName: "updateCardSlot"
                        width: parent.width
                        z: view.openDropdown === "updates" ? 190 : 0
                        active: view.updateCardSource.toString() !== ""
                        source: view.updateCardSource
                        onLoaded: if (item.screen !== undefined) item.screen = view
                    }
                    Loader {
                        id: uninstallCardSlot
                        objectName: "uninstallCardSlot"
                        width: parent.width
                        active: view.uninstallCardSource.toString() !== ""
                        source: view.uninstallCardSource
                        onLoaded: if (item.screen !== undefined) item.screen = view
                    }
                }
            }

            SettingsCardWrapper {
                objectName: "sidebarToolsCard"
                width: parent.width
                SidebarToolsCard { width: parent.width; screen: view }
            }

            SettingsCardWrapper {
                objectName: "permissionsCard"
                width: parent.width
                PermissionsCard { width: parent.width; screen: view }
            }
        }
    }

    // The privacy policy viewer, as a sheet over the whole window (the sidebar too), above the
    // tool tips of the window's overlay: nothing under it answers the pointer or the keyboard
    // while it shows, and the tool tip of the row that opened it does not stand over it.
    Loader {
        id: policySheet
        objectName: "privacyPolicySheet"
        parent: T.Overlay.overlay ? T.Overlay.overlay : view
        anchors.fill: parent
        z: 1000
        active: view.showingPrivacyPolicy
        sourceComponent: SheetLayer {
            onEscapePressed: view.showingPrivacyPolicy = false
            PrivacyPolicyView {
                anchors.centerIn: parent
                width: Math.min(Math.max(860, parent.width * 0.8), parent.width - 40)
                height: Math.min(Math.max(620, parent.height * 0.8), parent.height - 40)
                onDismissed: view.showingPrivacyPolicy = false
            }
        }
    }

    // The restart prompt, while the manager raises it (an update installed in this run).
    RestartPrompt { manager: view.manager; host: view }

    // The uninstall confirmation, over everything.
    Loader {
        id: uninstallOverlaySlot
        objectName: "uninstallOverlaySlot"
        anchors.fill: parent
        z: 600
        active: view.uninstallOverlaySource.toString() !== ""
        source: view.uninstallOverlaySource
        onLoaded: if (item.screen !== undefined) item.screen = view
    }
}
