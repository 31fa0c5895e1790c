import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Sorvana.Core
import Sorvana.Ui

// One row of the sidebar: the tool's symbol, its title and at most one accessory (scan progress,
// the queue clock, a status glyph, a text badge or a count). A tool that the service switched off
// (`availability` holds false for it) is drawn in the cleanup orange. The row only draws and
// emits `tapped`; the sidebar decides what it shows.
Item {
    id: root

    property string title
    property string icon
    property bool isSelected: false
    property int badgeCount: 0
    property var badgeString: undefined
    property var statusIcon: undefined
    property var statusColor: undefined
    property var statusHelp: undefined
    property bool isLoading: false
    property var loadingProgress: undefined
    property bool isQueued: false
    property real iconScale: 1
    property var badgeColorOverride: undefined
    property bool isDisabled: false
    // The row's tool in the service's availability map ("caches", "ram"…; empty for no tool),
    // and that map (true on, false switched off).
    property string toolKey: ""
    property var availability: ({})

    readonly property bool compactList: AppSettings.compactList.value
    readonly property bool premiumLook: Look.premium
    readonly property bool isHovered: button.hovered && !isDisabled
    readonly property bool isUnderMaintenance: SidebarRules.isUnderMaintenance(toolKey, availability)
    readonly property string resolvedSymbolName: SidebarRules.resolvedSymbol(icon)
    readonly property int accessory: SidebarRules.accessory(isLoading, isQueued, statusIcon, badgeString, badgeCount)
    readonly property bool pulsing: SidebarRules.pulses(Look.appActive, premiumLook, Look.transitions, isLoading, isDisabled)
    // 0 in the pulse's low phase, 1 in its high phase.
    property real pulse: 0

    signal tapped()

    // A long title beside a badge ("Cloud-Speicher optimieren" beside "Alles sauber", "Следы и
    // конфиденциальность" beside a size) leaves no room for both even at the title's smallest
    // size: the badge then gives way, in a smaller type, and the all-clean badge as its check mark
    // with its words in the tooltip, so that the title stays whole.
    readonly property string badgeWords: accessory === SidebarRules.BadgeText && root.badgeString !== undefined && root.badgeString !== null
        ? String(root.badgeString) : accessory === SidebarRules.BadgeCount ? String(root.badgeCount) : ""
    readonly property bool tightBadge: badgeWords !== ""
        && SidebarRules.advanceWidth(root.title, Theme.fontFamily, titleText.minimumPixelSize, titleText.font.weight)
            + SidebarRules.advanceWidth(badgeWords, Theme.fontFamily, 11, Font.Bold) + 12 + 2
            > content.width - symbolFrame.width - 2 * content.spacing
    readonly property bool badgeAsMark: tightBadge && accessory === SidebarRules.BadgeText && SidebarRules.isAllCleanBadge(badgeWords)

    implicitWidth: 240
    implicitHeight: content.implicitHeight + (compactList ? 4 : 8)

    SequentialAnimation on pulse {
        running: root.pulsing
        loops: Animation.Infinite
        NumberAnimation { to: 1; duration: SidebarRules.pulseSeconds(root.isLoading) * 1000; easing.type: Easing.InOutQuad }
        NumberAnimation { to: 0; duration: SidebarRules.pulseSeconds(root.isLoading) * 1000; easing.type: Easing.InOutQuad }
        onRunningChanged: if (!running) root.pulse = 0
    }

    opacity: SidebarRules.opacity(isDisabled, isSelected, pulse)
    scale: isHovered && !isSelected && !isDisabled ? 1.015 : 1
    Behavior on scale { enabled: Look.animate; NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }

    T.AbstractButton {
        id: button
        anchors.fill: parent
        enabled: !root.isDisabled
        hoverEnabled: true
        focusPolicy: Qt.StrongFocus
        onClicked: root.tapped()
        Accessible.role: Accessible.Button
        Accessible.name: root.title
        Accessible.description: root.isSelected ? qsTr("selected") : qsTr("not_selected")

        background: Item {
            Rectangle {
                id: fill
                anchors.fill: parent
                radius: 8
                color: SidebarRules.fill(root.isSelected, root.isLoading, root.isHovered, root.isUnderMaintenance,
                    root.premiumLook, root.pulse)
                Behavior on color { enabled: Look.animate && !root.pulsing; ColorAnimation { duration: 220; easing.type: Easing.InOutQuad } }
                // A layer only where the scene graph draws its shadow (not the software renderer).
                layer.enabled: GraphicsInfo.shaderType === GraphicsInfo.RhiShader
                layer.effect: Shadow {
                    shadowColor: SidebarRules.shadow(root.isSelected, root.isLoading, root.isHovered, root.isUnderMaintenance,
                        root.premiumLook, root.pulse)
                    shadowRadius: root.isLoading ? 14 : 10
                    offsetY: root.isLoading ? 0 : 4
                }
            }
            Rectangle {
                anchors.fill: parent
                radius: 8
                color: "transparent"
                border.width: 1
                border.color: root.isSelected ? Qt.rgba(1, 1, 1, 0.12) : "transparent"
            }
        }
    }

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 10
        anchors.topMargin: root.compactList ? 2 : 4
        anchors.bottomMargin: root.compactList ? 2 : 4
        spacing: 10

        Item {
            id: symbolFrame
            Layout.preferredWidth: root.compactList ? 24 : 28
            Layout.preferredHeight: root.compactList ? 24 : 28
            scale: root.isLoading ? 1 + 0.08 * root.pulse : 1
            layer.enabled: GraphicsInfo.shaderType === GraphicsInfo.RhiShader
            layer.effect: PremiumGlow {
                glowColor: root.isUnderMaintenance ? Theme.cleanupColor : Theme.themeColor
                active: root.premiumLook && (root.isLoading || !root.isSelected)
                glowRadius: root.isLoading ? 11 : 7
                glowOpacity: root.isLoading ? 0.28 + (0.62 - 0.28) * root.pulse : (root.isHovered ? 0.35 : 0)
            }
            SymbolIcon {
                objectName: "rowSymbol"
                anchors.centerIn: parent
                symbol: root.resolvedSymbolName
                size: SidebarRules.symbolSize(root.resolvedSymbolName, root.compactList, root.iconScale)
                weight: Font.DemiBold
                color: root.isSelected ? "white" : root.isUnderMaintenance ? Theme.cleanupColor : Theme.themeColor
            }
        }

        Text {
            id: titleText
            objectName: "rowTitle"
            Layout.fillWidth: true
            text: root.title
            // One line in every language: a long title ("Papierkorb und Downloads", the Japanese
            // titles) takes a smaller size rather than a second line, which pushed the last rows
            // out of view and could leave one character alone on it, or losing its end.
            wrapMode: Text.NoWrap
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: root.compactList ? 10 : 12
            elide: Text.ElideRight
            font.family: Theme.fontFamily
            font.pixelSize: root.compactList ? 14 : 17
            font.weight: root.isSelected ? Font.DemiBold : Font.Normal
            color: root.isSelected ? "white" : root.isUnderMaintenance ? Theme.cleanupColor : Theme.primary
        }

        // Each kind of accessory is a document of its own, read when a row first shows one.
        DocumentLoader {
            id: accessoryLoader
            objectName: "accessory"
            Layout.alignment: Qt.AlignVCenter
            document: {
                switch (root.accessory) {
                case SidebarRules.Progress: return "qrc:/Sorvana/Ui/SidebarRowProgress.qml"
                case SidebarRules.Queued: return "qrc:/Sorvana/Ui/SidebarRowQueued.qml"
                case SidebarRules.Status: return "qrc:/Sorvana/Ui/SidebarRowStatus.qml"
                case SidebarRules.BadgeText:
                    return root.badgeAsMark ? "qrc:/Sorvana/Ui/SidebarRowAllCleanMark.qml" : "qrc:/Sorvana/Ui/SidebarRowBadge.qml"
                case SidebarRules.BadgeCount: return "qrc:/Sorvana/Ui/SidebarRowBadge.qml"
                }
                return ""
            }
            properties: ({ row: root })
        }
    }
}
