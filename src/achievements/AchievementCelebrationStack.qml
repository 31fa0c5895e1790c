import QtQuick
import Sorvana.Ui
import Sorvana.Achievements

// The window's celebration layer: one toast per celebrated achievement, oldest first, each
// closing through the achievements service. Toasts leave with a fade towards the trailing edge.
Column {
    id: stack
    property string appVisual: AppSettings.appVisual.value
    spacing: 10

    Repeater {
        model: AchievementsManager.activeCelebrations
        AchievementCelebrationHUD {
            required property var modelData
            anchors.right: parent ? parent.right : undefined
            achievement: modelData
            appVisual: stack.appVisual
            onDismiss: AchievementsManager.dismissCelebration(modelData.id)
        }
    }
}
