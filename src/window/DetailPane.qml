import QtQuick
import Sorvana.Ui
import Sorvana.Window

// The detail column: the screen the router picked for the selection, rebuilt whenever the
// selected item (or its server switch) changes.
Item {
    id: pane
    property ZirezuvWindowState windowState
    readonly property var route: windowState ? windowState.route : ({})

    // The scene's tool managers (ToolManagers); none in a bare window view.
    property QtObject toolManagers: null

    // The screens that have landed, by item ("caches": "qrc:/Sorvana/Tools/Caches/CachesView.qml").
    // Each tool adds its own line; an item without one shows the plain not-yet-available screen.
    readonly property var screens: ({
        "largeFiles": "qrc:/Sorvana/Tools/Files/LargeFilesView.qml",
        "oldFiles": "qrc:/Sorvana/Tools/Files/OldFilesView.qml",
        "shredder": "qrc:/Sorvana/Tools/Shredder/ShredderView.qml",
        "ramOptimizer": "qrc:/Sorvana/Tools/Ram/RAMOptimizerView.qml",
        "maintenance": "qrc:/Sorvana/Tools/Maintenance/MaintenanceView.qml",
    })
    // The manager each screen is given as its `manager`, by item (a ToolManagers property name).
    readonly property var screenManagers: ({
        "largeFiles": "largeFilesManager",
        "oldFiles": "oldFilesManager",
        "shredder": "shredderManager",
        "ramOptimizer": "ramManager",
        "maintenance": "maintenanceManager",
    })

    readonly property string identity: (route.kind || "") + ":" + (route.item || "") + ":" + (route.availabilityKey || "")
    onIdentityChanged: {
        loader.active = false
        loader.active = true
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

    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: pane.route.kind === "maintenance" ? maintenanceNotice
                       : pane.screens[pane.route.item] !== undefined ? null : notAvailable
        source: pane.route.kind !== "maintenance" && pane.screens[pane.route.item] !== undefined ? pane.screens[pane.route.item] : ""
    }
    Binding {
        target: loader.item
        property: "manager"
        when: loader.item !== null && pane.screenManagers[pane.route.item] !== undefined
        value: pane.toolManagers ? pane.toolManagers[pane.screenManagers[pane.route.item]] : null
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
