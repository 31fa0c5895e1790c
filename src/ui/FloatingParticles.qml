import QtQuick

// Forty faint white dots rising slowly from below the area to above it, each at its own pace
// (behind the dashboard's start screen and the About screen).
// Only drawn where the caller shows it; it stops with the item.
Item {
    id: root
    property bool running: true
    clip: true

    Repeater {
        model: 40
        delegate: Rectangle {
            id: dot
            readonly property real size: 3 + Math.random() * 5
            width: size
            height: size
            radius: size / 2
            color: "white"
            x: Math.random() * root.width
            y: root.height + 20
            opacity: 0
            SequentialAnimation on y {
                running: root.running && root.visible
                loops: Animation.Infinite
                PauseAnimation { duration: Math.random() * 15000 }
                NumberAnimation { from: root.height + 20; to: -20; duration: 10000 + Math.random() * 15000 }
            }
            NumberAnimation on opacity {
                running: root.running && root.visible
                to: 0.15
                duration: 2000
            }
        }
    }
}
