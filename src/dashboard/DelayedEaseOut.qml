import QtQuick

// An ease-out that waits first, for a Behavior whose change comes in after the others':
//   Behavior on opacity { enabled: Look.animate; DelayedEaseOut { delay: 280; duration: 600 } }
SequentialAnimation {
    id: animation
    property int delay: 0
    property int duration: 250
    PauseAnimation { duration: animation.delay }
    NumberAnimation { duration: animation.duration; easing.type: Easing.OutCubic }
}
