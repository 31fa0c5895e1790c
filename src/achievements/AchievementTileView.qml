import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui

// One achievement on the metrics screen: its icon (a question mark while a secret one is locked),
// title with the unlock date, description, the unlocked mark or the progress, and the share of
// users holding it. Display only.
Item {
    id: view
    property var entry: ({})          // one entry of AchievementsManager.tiles
    property string appVisual: "premium"
    property bool enableTransitions: true

    readonly property bool premium: appVisual === "premium"
    readonly property bool unlocked: view.entry.isUnlocked === true
    readonly property bool isHovered: enableTransitions && hover.hovered
    readonly property color tileGreen: Qt.rgba(0.35, 0.8, 0.4, 1)
    readonly property color premiumSurface: Qt.rgba(26 / 255, 42 / 255, 33 / 255, 1)

    implicitHeight: Math.max(42, column.implicitHeight) + 24
    HoverHandler { id: hover }

    // The hover look comes and goes on one spring, from 0 (away) to 1 (hovered).
    property real hoverLevel: isHovered ? 1 : 0
    Behavior on hoverLevel { enabled: view.enableTransitions; Spring { response: 0.25; dampingFraction: 0.78 } }
    readonly property real level: Math.max(0, Math.min(1, hoverLevel))
    function mix(a, b) {
        return Qt.rgba(a.r + (b.r - a.r) * level, a.g + (b.g - a.g) * level, a.b + (b.b - a.b) * level, a.a + (b.a - a.a) * level)
    }

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: view.unlocked
               ? (view.premium ? view.mix(Look.alpha(view.premiumSurface, 0.85), view.premiumSurface)
                               : view.mix(Look.alpha(Theme.controlBackground, 0.95), Look.alpha(Theme.secondary, 0.2)))
               : (view.premium ? Look.alpha(view.premiumSurface, 0.35) : Look.alpha(Theme.controlBackground, 0.45))
        border.width: view.unlocked ? 1 + 0.5 * view.level : 1
        border.color: view.unlocked ? view.mix(Look.alpha(view.tileGreen, view.premium ? 0.35 : 0.5), Look.alpha(view.tileGreen, 0.85))
                                    : view.mix(Look.alpha(Theme.secondary, 0.18), Look.alpha(Theme.secondary, 0.35))
        layer.enabled: view.unlocked && view.level > 0
        layer.effect: Shadow { shadowColor: Look.alpha(view.tileGreen, 0.15 * view.level); shadowRadius: 8; offsetY: 2 }
    }

    Rectangle {
        id: badge
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 42
        height: 42
        radius: 21
        color: view.unlocked ? Look.alpha(view.tileGreen, 0.15) : Look.alpha(Theme.secondary, 0.12)
        SymbolIcon {
            anchors.centerIn: parent
            visible: view.entry.masked === true
            symbol: "questionmark"
            size: 18
            weight: Font.Bold
            color: Look.alpha(Theme.secondary, 0.6)
        }
        Text {
            anchors.centerIn: parent
            objectName: "achievementEmoji"
            visible: view.entry.masked !== true && view.entry.isEmoji === true
            text: view.entry.icon || ""
            font.family: Theme.emojiFontFamily
            font.pixelSize: 20
        }
        SymbolIcon {
            anchors.centerIn: parent
            visible: view.entry.masked !== true && view.entry.isEmoji !== true
            symbol: visible ? (view.entry.icon || "") : ""
            size: 19
            weight: Font.DemiBold
            color: view.unlocked ? view.tileGreen : Look.alpha(Theme.secondary, 0.6)
        }
    }

    Column {
        id: column
        anchors.left: badge.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3

        Row {
            spacing: 6
            width: parent.width
            Text {
                width: Math.min(implicitWidth, parent.width - (date.visible ? date.implicitWidth + 6 : 0))
                text: view.entry.title || ""
                font.family: Theme.roundedFontFamily
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: view.unlocked ? Theme.primary : Theme.secondary
                elide: Text.ElideRight
            }
            Text {
                id: date
                visible: (view.entry.dateText || "") !== ""
                anchors.verticalCenter: parent.verticalCenter
                text: view.entry.dateText || ""
                font.family: Theme.roundedFontFamily
                font.pixelSize: 10
                font.weight: Font.Medium
                color: Look.alpha(Theme.secondary, 0.8)
            }
        }
        Text {
            width: parent.width
            text: view.entry.description || ""
            font.family: Theme.roundedFontFamily
            font.pixelSize: 11
            color: Theme.secondary
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Item {
            width: parent.width
            height: Math.max(stateBox.implicitHeight, pill.height) + 2
            Item {
                id: stateBox
                y: 2
                width: parent.width - pill.width - 8
                implicitHeight: view.unlocked ? unlockedRow.implicitHeight : progressColumn.implicitHeight
                Row {
                    id: unlockedRow
                    visible: view.unlocked
                    spacing: 3
                    SymbolIcon { symbol: "checkmark.circle.fill"; size: 10; weight: Font.DemiBold; color: view.tileGreen }
                    Text {
                        text: qsTr("achievements_status_unlocked_simple")
                        font.family: Theme.roundedFontFamily
                        font.pixelSize: 10
                        font.weight: Font.DemiBold
                        color: Look.alpha(view.tileGreen, 0.9)
                    }
                }
                Column {
                    id: progressColumn
                    visible: !view.unlocked
                    width: parent.width
                    spacing: 2
                    Rectangle {
                        visible: view.entry.showsBar === true
                        width: parent.width
                        height: 3.5
                        radius: 1.75
                        color: Look.alpha(Theme.secondary, 0.2)
                        Rectangle {
                            width: parent.width * (view.entry.fraction || 0)
                            height: parent.height
                            radius: 1.75
                            color: Look.alpha(view.tileGreen, 0.7)
                        }
                    }
                    Text {
                        text: view.entry.remainingText || ""
                        font.family: Theme.roundedFontFamily
                        font.pixelSize: 10
                        font.weight: Font.Medium
                        color: Look.alpha(Theme.secondary, 0.8)
                    }
                }
            }
            Rectangle {
                id: pill
                anchors.right: parent.right
                y: 2
                width: pillRow.implicitWidth + 10
                height: pillRow.implicitHeight + 4
                radius: height / 2
                color: Look.alpha(Theme.secondary, 0.1)
                Basic.ToolTip.visible: pillHover.hovered
                Basic.ToolTip.text: view.entry.shareTooltip || ""
                HoverHandler { id: pillHover }
                Row {
                    id: pillRow
                    anchors.centerIn: parent
                    spacing: 3
                    SymbolIcon { symbol: "globe.americas.fill"; size: 8.5; color: Look.alpha(Theme.secondary, 0.75); anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        text: view.entry.shareText || ""
                        font.family: Theme.roundedFontFamily
                        font.pixelSize: 9
                        font.bold: true
                        color: Look.alpha(Theme.secondary, 0.75)
                    }
                }
            }
        }
    }
}
