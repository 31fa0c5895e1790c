import QtQuick

// Stands in for the window view: what the window reads of it is its window state.
Item {
    property QtObject windowState: null
    property QtObject toolManagers: null
    property QtObject debugManager: null
}
