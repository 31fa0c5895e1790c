import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui

// The card that celebrates an unlock: the achievement's icon on a gold badge, the gold header, the
// title and description, and a close control. A tap anywhere on it dismisses it. It springs in
// from 85 % size, transparent and 10 points higher.
Item {
    id: root
    property var achievement: ({})   // {id, icon, isEmoji, title, description}
    property string appVisual: "premium"
    signal dismiss()

    readonly property bool premium: appVisual === "premium"
    property bool isAppeared: false
    readonly property color gold: "#ffcc00"
    readonly property color orange: "#ff9500"

    implicitWidth: row.implicitWidth + 32
    implicitHeight: row.implicitHeight + 24
    scale: isAppeared ? 1.0 : 0.85
    opacity: isAppeared ? 1 : 0
    transform: Translate { y: root.isAppeared ? 0 : -10; Behavior on y { enabled: Look.animate; Spring { response: 0.4; dampingFraction: 0.75 } } }
    Behavior on scale { enabled: Look.animate; Spring { response: 0.4; dampingFraction: 0.75 } }
    Behavior on opacity { enabled: Look.animate; Spring { response: 0.4; dampingFraction: 0.75 } }
    Component.onCompleted: isAppeared = true

    Rectangle {
        id: card
        anchors.fill: parent
        radius: 16
        color: root.premium ? Qt.rgba(26 / 255, 42 / 255, 33 / 255, 0.94) : Look.alpha(Theme.windowBackground, 0.96)
        // The glass look's border runs from gold through orange to a faint gold, corner to corner.
        border.width: root.premium ? 0 : 1.5
        border.color: Look.alpha(root.gold, 0.6)
        DiagonalStroke {
            objectName: "celebrationBorder"
            visible: root.premium
            anchors.fill: parent
            radius: 16
            lineWidth: 1.5
            GradientStop { position: 0; color: Look.alpha(root.gold, 0.8) }
            GradientStop { position: 0.5; color: Look.alpha(root.orange, 0.5) }
            GradientStop { position: 1; color: Look.alpha(root.gold, 0.2) }
        }
        layer.enabled: true
        layer.effect: Shadow {
            shadowColor: root.premium ? Look.alpha(root.gold, 0.25) : Qt.rgba(0, 0, 0, 0.18)
            shadowRadius: root.premium ? 16 : 12
            offsetY: root.premium ? 6 : 4
        }
    }
    PressArea {
        anchors.fill: parent
        onClicked: root.dismiss()
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 14

        Item {
            width: 44
            height: 44
            anchors.verticalCenter: parent.verticalCenter
            DiagonalFill {
                anchors.fill: parent
                radius: 22
                GradientStop { position: 0; color: Look.alpha(root.gold, 0.3) }
                GradientStop { position: 1; color: Look.alpha(root.orange, 0.2) }
            }
            Rectangle {
                anchors.fill: parent
                radius: 22
                color: "transparent"
                border.width: 1
                border.color: Look.alpha(root.gold, 0.55)
            }
            Text {
                objectName: "celebrationEmoji"
                anchors.centerIn: parent
                visible: root.achievement.isEmoji === true
                text: root.achievement.icon || ""
                font.family: Theme.emojiFontFamily
                font.pixelSize: 22
                scale: root.isAppeared ? 1.0 : 0.4
                Behavior on scale { enabled: Look.animate; Spring { response: 0.4; dampingFraction: 0.75 } }
            }
            SymbolIcon {
                anchors.centerIn: parent
                visible: root.achievement.isEmoji !== true
                symbol: root.achievement.isEmoji === true ? "" : (root.achievement.icon || "")
                size: 20
                weight: Font.Bold
                color: root.gold
            }
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3
            width: Math.min(240, Math.max(header.implicitWidth, title.implicitWidth, desc.implicitWidth))
            Row {
                id: header
                spacing: 6
                SymbolIcon { symbol: "trophy.fill"; size: 11; weight: Font.Bold; color: root.gold; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    text: qsTr("achievements_toast_title").toUpperCase()
                    font.family: Theme.roundedFontFamily
                    font.pixelSize: 11
                    font.bold: true
                    color: root.gold
                }
            }
            Text {
                id: title
                width: Math.min(implicitWidth, 240)
                text: root.achievement.title || ""
                font.family: Theme.roundedFontFamily
                font.pixelSize: 14
                font.bold: true
                color: Theme.primary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                id: desc
                width: 240
                text: root.achievement.description || ""
                font.family: Theme.roundedFontFamily
                font.pixelSize: 11
                font.weight: Font.Medium
                color: Theme.secondary
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }

        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            symbol: "xmark.circle.fill"
            size: 16
            color: Look.alpha(Theme.secondary, 0.7)
            Basic.ToolTip.visible: closeArea.containsMouse
            Basic.ToolTip.text: qsTr("close")
            PressArea {
                id: closeArea
                anchors.fill: parent
                anchors.margins: -4
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: root.dismiss()
            }
        }
    }
}
