import QtQuick
import Sorvana.Core
import Sorvana.Ui

// The bar along the bottom of a tool's results that sums up the selection and holds the actions
// on it: translucent over the list, under a hairline in the tool's colour (grey outside the
// premium look). The screen lays its summary and buttons inside and gives the bar its height.
//   ToolSelectionBar { objectName: "selectionBar"; height: barRow.height + 32; accent: view.appGreen; Item { id: barRow; … } }
Rectangle {
    id: root
    property color accent: Theme.appGreen
    // The bar's colour in the premium look.
    property color premiumFill: Look.alpha(Theme.premiumGreenBase, 0.9)
    readonly property bool premium: Look.premium

    anchors.left: parent ? parent.left : undefined
    anchors.right: parent ? parent.right : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    color: premium ? premiumFill : Look.alpha(Theme.windowBackground, 0.8)

    Rectangle {
        width: parent.width; height: 1
        color: root.premium ? Look.alpha(root.accent, 0.2) : Qt.rgba(0.5, 0.5, 0.5, 0.2)
    }
}
