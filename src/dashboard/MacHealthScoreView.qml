import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Core
import Sorvana.Ui
import Sorvana.Dashboard

// The health card: the picture of the user's machine in its state with a glow in the state's
// colour, the gauge while the score is fresh, the state title, when it was measured and the
// aging chip once that is a day old. It only reads the score store.
Column {
    id: root
    // The family word of the machine ("macbook", "imac", "macmini", or one the catalogue names).
    property string family: "macbook"
    spacing: 20
    padding: 12

    readonly property var card: HealthCard.view(AppHealthManager.currentScore, AppHealthManager.lastActivityDate,
        AppHealthManager.healthState, root.family)
    readonly property bool unknown: card.stateWord === "unknown"
    property bool breathing: Look.animate

    // The gauge bows over the picture's top.
    Item {
        width: 380
        height: 100 + 270
        anchors.horizontalCenter: parent.horizontalCenter

        // Made only while there is a score to show: a hidden gauge still ran its appearing sweep
        // and repainted its canvas every frame of it, a second of frames no one saw.
        Loader {
            objectName: "healthGauge"
            active: root.card.measured
            width: 380
            height: 230
            anchors.horizontalCenter: parent.horizontalCenter
            y: 10
            sourceComponent: HealthArc { score: root.card.score }
        }
        MachinePicture {
            id: picture
            width: 360
            height: 270
            anchors.horizontalCenter: parent.horizontalCenter
            y: 100
            family: root.card.family
            stateWord: root.card.stateWord
            opacity: root.unknown ? 0.5 : 1
            layer.enabled: Look.premium
            layer.effect: PremiumGlow {
                glowColor: root.card.stateColor
                active: Look.premium
                glowRadius: 15
                glowOpacity: 0.4
            }
        }
        Text {
            objectName: "healthQuestionMark"
            visible: root.unknown
            anchors.centerIn: picture
            text: "?"
            color: Theme.primary
            font.family: Theme.fontFamily
            font.pixelSize: 100
            font.bold: true
            // It breathes between 0.5 at full size and 0.7 at 1.08 of it, 1.6 s each way, eased in
            // and out, on the window's ambient beat while it can be seen (not under the consent
            // card, say); still, it rests at 0.5 and full size.
            readonly property real breath: {
                if (!breathClock.running)
                    return 0
                const t = (breathClock.elapsed % 3200) / 1600
                const s = t <= 1 ? t : 2 - t
                return s < 0.5 ? 2 * s * s : 1 - 2 * (1 - s) * (1 - s)
            }
            opacity: 0.5 + 0.2 * breath
            scale: 1 + 0.08 * breath
            // A glyph this large is drawn from its outline at every paint rather than from the
            // glyph cache: drawn once into a layer, each breath only lays that picture down
            // again at its opacity and size. The layer casts its shadow where effects are drawn;
            // under the software renderer, which draws none, it stays a plain picture.
            layer.enabled: visible
            layer.smooth: true
            layer.effect: GraphicsInfo.api === GraphicsInfo.Software ? null : questionShadow
            Component {
                id: questionShadow
                Shadow { shadowColor: Qt.rgba(0, 0, 0, 0.5); shadowRadius: 10; offsetY: 5 }
            }
            AmbientClock {
                id: breathClock
                objectName: "healthQuestionBreath"
                running: root.unknown && root.breathing && Look.appActive
                onRunningChanged: if (!running) elapsed = 0
            }
        }
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 6
        Text {
            objectName: "healthTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.card.title
            color: root.card.measured ? root.card.stateColor : Theme.primary
            opacity: root.card.measured ? 1 : 0.75
            font.family: Theme.fontFamily
            font.pixelSize: root.card.measured ? 24 : 22
            font.weight: root.card.measured ? Font.Bold : Font.DemiBold
            font.italic: !root.card.measured
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 18
        }
        Row {
            visible: root.card.clockText !== ""
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 4
            opacity: 0.7
            SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "clock"; size: 12; weight: Font.Medium; color: Theme.secondary }
            Text {
                text: root.card.clockText
                color: Theme.secondary
                font.family: Theme.fontFamily
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
        }
        Rectangle {
            objectName: "healthAgingChip"
            visible: root.card.aging
            anchors.horizontalCenter: parent.horizontalCenter
            width: agingRow.implicitWidth + 18
            height: agingRow.implicitHeight + 8
            radius: height / 2
            color: Look.alpha(Theme.orange, 0.12)
            // Why a day-old score is worth a new scan, in a help tag.
            HoverHandler { id: agingHover }
            Basic.ToolTip.visible: agingHover.hovered && visible
            Basic.ToolTip.delay: 800
            Basic.ToolTip.text: qsTr("dashboard_health_aging_help")
            Row {
                id: agingRow
                anchors.centerIn: parent
                spacing: 5
                SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "exclamationmark.circle.fill"; size: 10; weight: Font.DemiBold; color: Look.alpha(Theme.orange, 0.9) }
                Text {
                    text: qsTr("dashboard_health_aging")
                    color: Look.alpha(Theme.orange, 0.9)
                    font.family: Theme.fontFamily
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                }
            }
        }
    }
}
