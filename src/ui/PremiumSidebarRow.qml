import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Sorvana.Core
import Sorvana.Ui

// One row of the sidebar: the tool's symbol, its title and at most one accessory (scan progress,
// the queue clock, a status glyph, a text badge or a count). A tool that the service switched off
// (`availability` holds false for it) is drawn in the cleanup orange. The row only draws and
// emits `tapped`; the sidebar decides what it shows. By the keyboard, Tab stops at it only while
// it is the sidebar's stop (`isTabStop`); Up, Down, Home and End ask the sidebar to move
// (`keyboardStep`, `keyboardEdge`), and Return or Space open it as a click does.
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
    // Whether Tab stops at this row: the sidebar is one stop, at one of its rows.
    property bool isTabStop: true
    // Up (-1) or Down (+1) on the focused row, and Home (first) or End (last).
    signal keyboardStep(int step)
    signal keyboardEdge(bool last)
    readonly property bool hasKeyboardFocus: button.activeFocus
    function takeKeyboardFocus() { button.forceActiveFocus(Qt.TabFocusReason) }

    // A long title ("Cloud-Speicher optimieren", "Следы и конфиденциальность") beside a badge
    // takes a slightly smaller type, and where even that does not fit, a second line: a title
    // squeezed into a tiny type on one line could hardly be read, and a badge that gave way to it
    // read as another tool's mark. The badge keeps its words.
    // Read from what the layout is given, never from what it hands out, so that the title's size
    // does not feed back into the room it is measured against. The accessory's place keeps its
    // spacing while empty, and the layout rounds its widths down.
    readonly property real titleRoom: Math.max(0, width - content.anchors.leftMargin - content.anchors.rightMargin
        - (compactList ? 24 : 28) - 2 * content.spacing - accessoryLoader.implicitWidth - 1)
    readonly property int titleLargestSize: compactList ? 14 : 17
    readonly property int titleSmallestSize: compactList ? 12 : 15
    readonly property int titleWeight: isSelected ? Font.DemiBold : Font.Normal
    readonly property int titleSize: SidebarRules.titlePixelSize(title, Theme.fontFamily, titleWeight, titleRoom,
        titleLargestSize, titleSmallestSize)
    readonly property bool titleWraps: SidebarRules.advanceWidth(title, Theme.fontFamily, titleSize, titleWeight) > titleRoom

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
        // Only the sidebar's stop is on the Tab chain (bound after the focus policy, which puts a
        // control on it); a click still gives any row the focus.
        activeFocusOnTab: root.isTabStop
        onClicked: root.tapped()
        Keys.onUpPressed: root.keyboardStep(-1)
        Keys.onDownPressed: root.keyboardStep(1)
        Keys.onPressed: (event) => {
            if (event.modifiers === Qt.NoModifier && (event.key === Qt.Key_Home || event.key === Qt.Key_End)) {
                root.keyboardEdge(event.key === Qt.Key_End)
                event.accepted = true
            } else {
                event.accepted = false
            }
        }
        Accessible.role: Accessible.Button
        Accessible.name: root.title
        Basic.ToolTip.visible: hovered && titleText.truncated
        Basic.ToolTip.text: root.title
        Basic.ToolTip.delay: 600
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
            Layout.preferredWidth: root.titleRoom
            text: root.title
            // At most two lines, broken between words where the language has them; what still
            // does not fit ends in an ellipsis, and the row's tool tip holds the whole title.
            wrapMode: root.titleWraps ? Text.Wrap : Text.NoWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.family: Theme.fontFamily
            font.pixelSize: root.titleSize
            font.weight: root.titleWeight
            lineHeight: 0.92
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
                case SidebarRules.BadgeText: return "qrc:/Sorvana/Ui/SidebarRowBadge.qml"
                case SidebarRules.BadgeCount: return "qrc:/Sorvana/Ui/SidebarRowBadge.qml"
                }
                return ""
            }
            properties: ({ row: root })
        }
    }
}
