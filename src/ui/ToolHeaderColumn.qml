import QtQuick
import Sorvana.Core
import Sorvana.Ui

// The header of a tool face, 30 points in from the sides and 22 from the top: it fades in and
// rises by 20 points when `shown` turns on.
//   ToolHeaderColumn { id: header; shown: view.isVisible; ToolHeaderTitle { … } … ToolHeaderDivider { … } }
Column {
    id: root
    property bool shown: false

    x: 30
    y: 22
    width: parent ? parent.width - 60 : 0
    spacing: 16
    opacity: shown ? 1 : 0
    transform: Translate { y: root.shown ? 0 : 20; Behavior on y { enabled: Look.animate; NumberAnimation { duration: 500; easing.type: Easing.OutQuad } } }
    Behavior on opacity { enabled: Look.animate; NumberAnimation { duration: 500; easing.type: Easing.OutQuad } }
}
