import QtQuick
import Sorvana.Ui
import Sorvana.Achievements

// The window's celebration layer: one toast per celebrated achievement, oldest first, each
// closing through the achievements service. A toast moves in from the window's top edge, in the
// spring its arrival is given (0.38 s, damping 0.82), while its card grows from 0.85 and fades in
// as the card says; it leaves with a fade towards the trailing edge, and the toasts under it move
// up with a spring (0.35 s, damping 0.85). Without transitions they come and go at once.
ListView {
    id: stack
    property string appVisual: AppSettings.appVisual.value

    interactive: false
    spacing: 10
    // As wide as the widest toast, each aligned to the trailing edge. Its height is room for more
    // toasts than there are at most, all of them made, so that one that leaves stays in view
    // until it has gone (a view as high as its content would drop it at once); it takes no
    // pointer and no wheel, which reach what lies under it.
    width: {
        let widest = 0
        const toasts = contentItem.children
        for (let i = 0; i < toasts.length; ++i)
            widest = Math.max(widest, toasts[i].implicitWidth || 0)
        return widest
    }
    height: 600
    cacheBuffer: 600

    // The toasts shown, kept in step with the service's list by identifier, so that a toast the
    // service drops stays on screen until it has left.
    model: ListModel { id: toasts }
    function sync() {
        const list = AchievementsManager.activeCelebrations
        const ids = list.map(a => a.id)
        for (let i = toasts.count - 1; i >= 0; --i)
            if (ids.indexOf(toasts.get(i).achievementId) < 0)
                toasts.remove(i)
        for (let j = 0; j < list.length; ++j) {
            let at = -1
            for (let k = 0; k < toasts.count; ++k)
                if (toasts.get(k).achievementId === list[j].id)
                    at = k
            const entry = { achievementId: list[j].id, icon: list[j].icon || "", isEmoji: list[j].isEmoji === true,
                title: list[j].title || "", description: list[j].description || "" }
            if (at < 0)
                toasts.insert(Math.min(j, toasts.count), entry)
            else if (at !== j)
                toasts.move(at, Math.min(j, toasts.count - 1), 1)
        }
    }
    Component.onCompleted: sync()
    Connections {
        target: AchievementsManager
        function onActiveCelebrationsChanged() { stack.sync() }
    }

    // Each toast lies at the trailing edge of a row as wide as the view. The view places its rows
    // itself (at x 0, and where a transition leaves them), so a toast placed by its own x was left
    // where the transition that moved it up had found it: closing the wider of two moved the other
    // out past the window's edge once the view had narrowed.
    delegate: Item {
        id: slot
        objectName: "celebrationSlot"
        required property string achievementId
        required property string icon
        required property bool isEmoji
        required property string title
        required property string description
        width: stack.width
        height: toast.implicitHeight
        implicitWidth: toast.implicitWidth
        implicitHeight: toast.implicitHeight
        AchievementCelebrationHUD {
            id: toast
            objectName: "celebrationToast"
            anchors.right: parent.right
            width: implicitWidth
            height: implicitHeight
            achievement: ({ id: slot.achievementId, icon: slot.icon, isEmoji: slot.isEmoji, title: slot.title, description: slot.description })
            appVisual: stack.appVisual
            onDismiss: AchievementsManager.dismissCelebration(slot.achievementId)
        }
    }

    add: Look.animate ? entering : null
    remove: Look.animate ? leaving : null
    removeDisplaced: Look.animate ? movingUp : null
    addDisplaced: Look.animate ? movingUp : null
    // From just above the window's top edge (the stack sits below it) to its place.
    Transition {
        id: entering
        Spring {
            property: "y"
            from: entering.ViewTransition.item ? -entering.ViewTransition.item.height - stack.mapToItem(null, 0, 0).y : 0
            response: 0.38
            dampingFraction: 0.82
        }
    }
    Transition {
        id: leaving
        NumberAnimation { property: "opacity"; to: 0; duration: 280; easing.type: Easing.InCubic }
        NumberAnimation { property: "x"; to: stack.width + 28; duration: 280; easing.type: Easing.InCubic }
    }
    Transition {
        id: movingUp
        Spring { property: "y"; response: 0.35; dampingFraction: 0.85 }
    }
}
