import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui
import Sorvana.Core

// The frame both finders share: intro, header with rescan and settings, filter bar, the queued,
// scanning, results and empty states, and the selection footer. The rows come from the
// manager's `rows` model (a header row per category, its files while expanded), built lazily.
Item {
    id: screen
    property QtObject manager: null
    // The main window's state (its scan queue), given by the detail pane when the screen is made.
    property QtObject windowState: null
    // The main window's scan queue, when the router placed this screen.
    property QtObject queue: windowState ? windowState.toolScanQueue : null
    property string toolItem
    property string sessionKey
    property string skipIntroKey
    property string icon
    property string titleText
    property string introText
    property string subtitleText
    property string scanningText
    property string noneTitle
    property string noneText
    property string rescanText: qsTr("rescan")
    property string wastedFormat
    property Component filterBar: null
    property Component settingsContent: null
    property var categoryTitle: function (type, count) { return type }
    property var categoryIcon: function (type) { return "doc" }
    property var fileDetail: function (fileType) { return "" }
    property bool forceIntro: false
    property bool introDone: ToolIntroRules.hasSessionKey(sessionKey)
    property bool showingSettings: false
    readonly property bool premium: Look.premium
    readonly property color appGreen: Theme.appGreen
    readonly property bool queued: queue !== null && manager !== null && !manager.isScanning && queue.queue !== undefined
                                   && queue.isQueued(toolItem)
    readonly property bool showIntro: forceIntro || (!skipIntro.value && !introDone && manager !== null
                                      && manager.categoryCount === 0 && !manager.isScanning && !queued)

    AppStorage { id: skipIntro; key: screen.skipIntroKey; defaultValue: false }

    function startQueued() { if (manager) manager.startQueuedScan(queue) }
    function abortScan() {
        if (queue) queue.cancel(toolItem)
        if (manager) manager.cancelScan()
    }

    Component.onCompleted: {
        if (!showIntro && manager && manager.categoryCount === 0 && !manager.isScanning && !queued)
            startQueued()
    }

    ZirezuvDetailBackground { anchors.fill: parent; visible: screen.premium }
    Rectangle { anchors.fill: parent; visible: !screen.premium; color: Theme.windowBackground }

    Loader {
        anchors.fill: parent
        active: screen.showIntro
        sourceComponent: ToolIntroView {
            title: screen.titleText
            sessionKey: screen.sessionKey
            description: screen.introText
            icon: screen.icon
            color: screen.appGreen
            skipIntroKey: screen.skipIntroKey
            requiresConfirmation: screen.manager !== null && screen.manager.hasScanned
            onStarted: {
                screen.introDone = true
                screen.forceIntro = false
                screen.startQueued()
            }
        }
    }

    Column {
        id: content
        visible: !screen.showIntro
        anchors.fill: parent
        anchors.topMargin: 22
        spacing: 16

        // Header: identity, then the rescan and settings buttons.
        Item {
            width: parent.width
            height: 56
            Row {
                anchors.left: parent.left
                anchors.leftMargin: 30
                anchors.verticalCenter: parent.verticalCenter
                spacing: 16
                Rectangle {
                    width: 48; height: 48; radius: 12
                    color: Qt.rgba(screen.appGreen.r, screen.appGreen.g, screen.appGreen.b, 0.15)
                    SymbolIcon { anchors.centerIn: parent; symbol: screen.icon; size: 24; color: screen.appGreen }
                    MouseArea { anchors.fill: parent; onClicked: screen.forceIntro = true }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    Text { text: screen.titleText; color: Theme.primary; font.pixelSize: 22; font.weight: Font.Bold }
                    Text {
                        text: screen.subtitleText; color: Theme.secondary; font.pixelSize: 13
                        width: content.width - 360; elide: Text.ElideRight
                    }
                }
            }
            Row {
                anchors.right: parent.right
                anchors.rightMargin: 30
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                RoundButton {
                    symbol: "arrow.clockwise"
                    tip: qsTr("rescan")
                    enabled: screen.manager !== null && !screen.manager.isScanning
                    onClicked: screen.manager.startScan()
                }
                RoundButton {
                    symbol: "gearshape"
                    tip: qsTr("settings")
                    onClicked: screen.showingSettings = !screen.showingSettings
                }
            }
        }

        Loader {
            x: 30
            width: parent.width - 60
            sourceComponent: screen.filterBar
            z: 5
        }
        Rectangle { width: parent.width - 60; x: 30; height: 1; color: Qt.rgba(1, 1, 1, 0.08) }

        // State area.
        Item {
            id: stateArea
            width: parent.width
            height: content.height - y
            readonly property string state: screen.queued ? "queued"
                : (screen.manager && screen.manager.isScanning) ? "scanning"
                : (screen.manager && screen.manager.categoryCount > 0) ? "results" : "empty"

            QueuedToolWaitingView {
                anchors.centerIn: parent
                visible: stateArea.state === "queued"
                item: screen.toolItem
                activeTitle: screen.queue ? screen.queue.activeTitle : ""
                startNowAction: function () { screen.queue.prioritize(screen.toolItem) }
                cancelAction: function () { screen.queue.cancel(screen.toolItem) }
            }
            EstimatedCircularProgressView {
                anchors.centerIn: parent
                visible: stateArea.state === "scanning"
                message: screen.scanningText
                color: screen.appGreen
                estimatedDuration: 16
                onAborted: screen.abortScan()
            }
            Column {
                anchors.centerIn: parent
                visible: stateArea.state === "empty"
                spacing: 16
                SymbolIcon { anchors.horizontalCenter: parent.horizontalCenter; symbol: "sparkles"; size: 48; color: screen.appGreen }
                Text { anchors.horizontalCenter: parent.horizontalCenter; text: screen.noneTitle; color: Theme.primary; font.pixelSize: 20; font.weight: Font.Bold }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(460, stateArea.width - 60)
                    horizontalAlignment: Text.AlignHCenter; wrapMode: Text.WordWrap
                    text: screen.noneText; color: Theme.secondary; font.pixelSize: 13
                }
                ModernButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: screen.rescanText
                    color: screen.appGreen
                    onClicked: screen.manager.startScan()
                }
            }

            Item {
                anchors.fill: parent
                visible: stateArea.state === "results"
                ListView {
                    id: list
                    anchors.fill: parent
                    anchors.leftMargin: 30
                    anchors.rightMargin: 30
                    anchors.bottomMargin: footer.height
                    clip: true
                    spacing: 0
                    model: screen.manager ? screen.manager.rows : null
                    reuseItems: true
                    Basic.ScrollBar.vertical: Basic.ScrollBar { policy: Basic.ScrollBar.AsNeeded }
                    delegate: Loader {
                        required property bool isCategory
                        required property string rowId
                        required property string categoryId
                        required property string type
                        required property string name
                        required property string path
                        required property string folder
                        required property string sizeText
                        required property string dateText
                        required property bool selected
                        required property bool allSelected
                        required property bool someSelected
                        required property bool expanded
                        required property int itemCount
                        required property string fileType
                        width: ListView.view.width
                        sourceComponent: isCategory ? categoryRow : fileRow
                    }
                }
                Rectangle {
                    id: footer
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 72
                    color: screen.premium ? Qt.rgba(20 / 255, 30 / 255, 25 / 255, 0.9) : Theme.windowBackground
                    readonly property bool hasSelection: screen.manager !== null && screen.manager.selectedBytes > 0
                    readonly property bool busy: screen.manager !== null && screen.manager.isCleaning
                    Rectangle { width: parent.width; height: 1; color: Qt.rgba(1, 1, 1, 0.08) }
                    Column {
                        anchors.left: parent.left
                        anchors.leftMargin: 30
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4
                        Text { text: qsTr("selected_label"); color: Theme.secondary; font.pixelSize: 12; font.weight: Font.DemiBold }
                        Text {
                            text: screen.manager ? Strings.byteCount(screen.manager.selectedBytes) : ""
                            color: Theme.primary; font.pixelSize: 20; font.weight: Font.Bold
                        }
                    }
                    Row {
                        anchors.right: parent.right
                        anchors.rightMargin: 30
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 12
                        PillButton {
                            label: qsTr("deselect_all")
                            symbol: "xmark.circle"
                            enabled: footer.hasSelection && !footer.busy
                            fill: Qt.rgba(1, 1, 1, 0.08)
                            onClicked: screen.manager.deselectAll()
                        }
                        PillButton {
                            label: footer.busy ? qsTr("removing_short") : qsTr("remove_selected")
                            symbol: "trash"
                            enabled: footer.hasSelection && !footer.busy
                            fill: footer.hasSelection ? "#e5484d" : Qt.rgba(0.6, 0.6, 0.6, 0.5)
                            onClicked: screen.manager.authorizeAndClean()
                        }
                    }
                }
            }
        }
    }

    // Settings popover, under the settings button.
    Rectangle {
        visible: screen.showingSettings && !screen.showIntro
        anchors.right: parent.right
        anchors.rightMargin: 30
        y: 86
        z: 20
        width: 380
        height: settingsLoader.height + 32
        radius: 14
        color: screen.premium ? Qt.rgba(32 / 255, 54 / 255, 41 / 255, 0.98) : Theme.controlBackground
        border.color: Qt.rgba(1, 1, 1, 0.1)
        Loader { id: settingsLoader; x: 16; y: 16; width: parent.width - 32; sourceComponent: screen.settingsContent }
    }

    component RoundButton: Rectangle {
        id: rb
        property string symbol
        property string tip
        signal clicked()
        width: 34; height: 34; radius: 17
        opacity: enabled ? 1 : 0.45
        color: rbArea.containsMouse ? Qt.rgba(1, 1, 1, 0.14) : Qt.rgba(1, 1, 1, 0.07)
        SymbolIcon { anchors.centerIn: parent; symbol: rb.symbol; size: 15; color: Theme.primary }
        MouseArea { id: rbArea; anchors.fill: parent; hoverEnabled: true; enabled: rb.enabled; onClicked: rb.clicked() }
        Basic.ToolTip.visible: rbArea.containsMouse && tip.length > 0
        Basic.ToolTip.text: tip
    }

    component PillButton: Rectangle {
        id: pb
        property string label
        property string symbol
        property color fill
        signal clicked()
        width: pbRow.width + 40; height: 38; radius: 19
        color: fill
        opacity: enabled ? 1 : 0.45
        Row {
            id: pbRow
            anchors.centerIn: parent
            spacing: 6
            SymbolIcon { symbol: pb.symbol; size: 14; color: "white"; anchors.verticalCenter: parent.verticalCenter }
            Text { text: pb.label; color: "white"; font.pixelSize: 14; font.weight: Font.Medium; anchors.verticalCenter: parent.verticalCenter }
        }
        MouseArea { anchors.fill: parent; enabled: pb.enabled; onClicked: pb.clicked() }
    }

    component Check: Rectangle {
        property bool checked
        property bool partial
        width: 20; height: 20; radius: 6
        color: checked || partial ? screen.appGreen : "transparent"
        border.color: checked || partial ? screen.appGreen : Qt.rgba(1, 1, 1, 0.35)
        border.width: 1.5
        SymbolIcon { anchors.centerIn: parent; visible: checked && !partial; symbol: "checkmark"; size: 11; color: "white" }
        Rectangle { anchors.centerIn: parent; visible: partial; width: 10; height: 2; radius: 1; color: "white" }
    }

    Component {
        id: categoryRow
        Rectangle {
            height: 64
            radius: 12
            color: screen.premium ? Qt.rgba(26 / 255, 42 / 255, 33 / 255, 1) : Theme.controlBackground
            Check {
                id: catCheck
                anchors.left: parent.left; anchors.leftMargin: 16; anchors.verticalCenter: parent.verticalCenter
                checked: allSelected; partial: someSelected
                MouseArea { anchors.fill: parent; anchors.margins: -6; onClicked: screen.manager.setCategorySelected(categoryId, !allSelected) }
            }
            SymbolIcon {
                id: catIcon
                anchors.left: catCheck.right; anchors.leftMargin: 14; anchors.verticalCenter: parent.verticalCenter
                symbol: screen.categoryIcon(type); size: 20; color: screen.appGreen
            }
            Column {
                anchors.left: catIcon.right; anchors.leftMargin: 14; anchors.verticalCenter: parent.verticalCenter
                spacing: 3
                Text { text: screen.categoryTitle(type, itemCount); color: Theme.primary; font.pixelSize: 15; font.weight: Font.DemiBold }
                Text { text: screen.wastedFormat.replace("%@", sizeText); color: Theme.secondary; font.pixelSize: 12 }
            }
            SymbolIcon {
                anchors.right: parent.right; anchors.rightMargin: 18; anchors.verticalCenter: parent.verticalCenter
                symbol: expanded ? "chevron.up" : "chevron.down"; size: 14; color: Theme.secondary
            }
            MouseArea {
                anchors.fill: parent; anchors.leftMargin: 50; z: -1
                onClicked: screen.manager.toggleExpanded(categoryId)
            }
        }
    }

    Component {
        id: fileRow
        Rectangle {
            height: 52
            color: screen.premium ? Qt.rgba(20 / 255, 30 / 255, 25 / 255, 0.6) : "transparent"
            Check {
                id: fileCheck
                anchors.left: parent.left; anchors.leftMargin: 28; anchors.verticalCenter: parent.verticalCenter
                checked: selected
                MouseArea { anchors.fill: parent; anchors.margins: -6; onClicked: screen.manager.toggleSelection(rowId) }
            }
            Column {
                anchors.left: fileCheck.right; anchors.leftMargin: 14
                anchors.right: sizeLabel.left; anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text { width: parent.width; text: name; elide: Text.ElideMiddle; color: Theme.primary; font.pixelSize: 13; font.weight: Font.Medium }
                Text {
                    width: parent.width; elide: Text.ElideMiddle; color: Theme.secondary; font.pixelSize: 11
                    text: [screen.fileDetail(fileType), dateText, folder].filter(s => s.length > 0).join("  ·  ")
                }
            }
            Text {
                id: sizeLabel
                anchors.right: parent.right; anchors.rightMargin: 18; anchors.verticalCenter: parent.verticalCenter
                text: sizeText; color: Theme.primary; font.pixelSize: 13; font.weight: Font.DemiBold
            }
            Rectangle { anchors.bottom: parent.bottom; x: 28; width: parent.width - 44; height: 1; color: Qt.rgba(1, 1, 1, 0.05) }
        }
    }
}
