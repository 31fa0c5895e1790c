import QtQuick
import Sorvana.Ui

// One tool of the progress checklist: a check when done, a spinner while running, a breathing
// ring while waiting; the running tool that leads is highlighted.
Rectangle {
    id: item
    property string title
    property string status: "pending"
    property bool isActive: false
    readonly property color green: Theme.appGreen

    width: 280
    height: row.implicitHeight + 10
    radius: 10
    color: isActive ? Look.alpha(green, Look.premium ? 0.13 : 0.08) : "transparent"
    border.width: 1
    border.color: isActive ? Look.alpha(green, 0.35) : "transparent"
    Behavior on color { enabled: Look.animate; ColorAnimation { duration: 350; easing.type: Easing.InOutQuad } }
    Behavior on border.color { enabled: Look.animate; ColorAnimation { duration: 350; easing.type: Easing.InOutQuad } }
    // The leading tool's row glows softly in the glass look.
    readonly property bool glows: Look.transitions && Look.premium
    layer.enabled: glows && isActive
    layer.effect: PremiumGlow { glowColor: item.green; active: item.glows && item.isActive; glowRadius: 10; glowOpacity: 0.18 }

    Row {
        id: row
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        Item {
            width: 16
            height: 16
            anchors.verticalCenter: parent.verticalCenter
            SymbolIcon {
                anchors.centerIn: parent
                visible: item.status === "complete"
                symbol: "checkmark.circle.fill"
                size: 16
                color: item.green
                layer.enabled: visible && item.glows
                layer.effect: PremiumGlow { glowColor: item.green; active: item.glows; glowRadius: 7; glowOpacity: 0.38 }
            }
            PremiumLoadingSpinner {
                anchors.centerIn: parent
                visible: item.status === "running"
                size: 16
                lineWidth: 2.4
                tint: item.green
                isAnimating: visible
            }
            SymbolIcon {
                id: pendingMark
                anchors.centerIn: parent
                visible: item.status === "pending"
                symbol: "circle"
                size: 16
                color: Look.alpha(Theme.secondary, 0.55)
                // In the glass look with transitions on, a waiting mark breathes between 1.0 at
                // 0.48 and 1.12 at 0.78, 1.2 s each way, eased in and out, on the window's
                // ambient beat while it can be seen; otherwise (and once it stops) it rests at
                // 1.0 and 0.48.
                readonly property bool breathes: visible && Look.animate && Look.premium
                readonly property real breath: {
                    if (!breathes)
                        return 0
                    const t = (breathClock.elapsed % 2400) / 1200
                    const s = t <= 1 ? t : 2 - t
                    return s < 0.5 ? 2 * s * s : 1 - 2 * (1 - s) * (1 - s)
                }
                scale: 1 + 0.12 * breath
                opacity: 0.48 + 0.3 * breath
                AmbientClock {
                    id: breathClock
                    objectName: "checklistBreath"
                    running: pendingMark.breathes
                    onRunningChanged: if (!running) elapsed = 0
                }
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: item.title
            color: item.status === "pending" ? Theme.secondary : item.status === "complete" ? item.green
                : item.isActive ? item.green : Theme.primary
            Behavior on color { enabled: Look.animate; ColorAnimation { duration: 350; easing.type: Easing.InOutQuad } }
            font.family: Theme.fontFamily
            font.pixelSize: item.isActive ? 17 : 16
            font.weight: item.isActive ? Font.DemiBold : Font.Medium
        }
    }
}
