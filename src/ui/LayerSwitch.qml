import QtQuick

// Whether a layer that follows the pointer (a hover shadow or glow) is on: `on` turns on with
// `when` at once, and off only after the event that turned `when` off has been delivered.
// Switching a layer off deletes its effect items there and then, and Qt Quick's hover delivery
// walks a copy of each parent's children: a layer switched off by the hover event itself (the
// pointer leaving a button whose hover area lies above the layered item) leaves that walk with a
// deleted item to visit next, and the program crashes.
QtObject {
    property bool when: false
    readonly property bool on: lit
    property bool lit: false

    onWhenChanged: {
        if (when)
            lit = true
        else
            Qt.callLater(settle)
    }
    Component.onCompleted: lit = when
    function settle() { lit = when }
}
