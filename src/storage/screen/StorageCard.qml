import QtQuick
import QtQuick.Layouts
import Sorvana.Ui

// A card of the storage screen: its plain or glass background, the hover border and a column for
// its content.
Item {
    id: storageCard
    // The storage screen this part belongs to: its colours, view state and model.
    property Item view: null
    default property alias content: column.data
    property real spacing: 16
    implicitHeight: column.implicitHeight + 48
    Rectangle {
        anchors.fill: parent
        radius: 12
        visible: !view.premium
        color: Theme.controlBackground
    }
    PremiumLevel3Background {
        anchors.fill: parent
        visible: view.premium
        cornerRadius: 12
        layer.enabled: view.premium
        layer.effect: Shadow { shadowColor: Qt.rgba(0, 0, 0, 0.06); shadowRadius: 8; offsetY: 4 }
    }
    Rectangle {
        anchors.fill: parent
        radius: 12
        color: "transparent"
        border.width: 1
        border.color: cardHover.hovered && Look.transitions ? Qt.rgba(0.15, 0.75, 0.3, 0.5) : Look.alpha(Theme.secondary, 0.1)
        Behavior on border.color { enabled: Look.animate; ColorAnimation { duration: 120; easing.type: Easing.InOutQuad } }
    }
    HoverHandler { id: cardHover }
    ColumnLayout { id: column; x: 24; y: 24; width: storageCard.width - 48; spacing: storageCard.spacing }
}
