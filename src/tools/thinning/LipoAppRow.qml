import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui

// One application of the list: its selection mark, icon, name, savings and locks, the warning of
// an app whose last optimization failed, and its own optimize button.
Rectangle {
    id: row
    property Item screen: null
    property QtObject controller: null
    property bool compact: false
    required property string appId
    required property string name
    required property string iconSource
    required property bool isSelected
    required property bool isOptimized
    required property bool hasError
    required property bool isPartiallyOptimized
    required property var savingsLabels
    required property string optimizeTitle
    required property bool optimizeEnabled
    required property bool selectable
    required property string lockReason
    required property string warningTitle
    required property string warningText
    objectName: "row_" + name
    height: rowLayout.implicitHeight + (compact ? (screen.premium ? 24 : 12) : (screen.premium ? 32 : 16))
    radius: 12
    color: !screen.premium ? "transparent" : isPartiallyOptimized ? Qt.rgba(0.3, 0.34, 0.14, 0.98) : Look.alpha(screen.surface, 0.98)
    border.width: screen.premium ? 1 : 0
    border.color: rowHover.hovered && Look.transitions
                  ? (isPartiallyOptimized ? Qt.rgba(0.72, 0.54, 0.12, 0.55) : Qt.rgba(0.15, 0.75, 0.3, 0.5))
                  : (isPartiallyOptimized ? Qt.rgba(0.72, 0.54, 0.12, 0.22) : Look.alpha(Theme.secondary, 0.1))
    HoverHandler { id: rowHover; enabled: screen.premium }
    readonly property bool lifted: rowHover.hovered && Look.transitions
    Behavior on border.color { enabled: Look.animate; ColorAnimation { duration: 120; easing.type: Easing.InOutQuad } }
    // In the premium look the card lifts under the pointer: its shadow deepens.
    layer.enabled: screen.premium
    layer.effect: Shadow {
        shadowColor: Qt.rgba(0, 0, 0, row.lifted ? 0.12 : 0.05)
        shadowRadius: row.lifted ? 8 : 4
        offsetY: row.lifted ? 4 : 2
        Behavior on shadowRadius { enabled: Look.animate; NumberAnimation { duration: 120; easing.type: Easing.InOutQuad } }
        Behavior on offsetY { enabled: Look.animate; NumberAnimation { duration: 120; easing.type: Easing.InOutQuad } }
    }
    // The mark, icon and name select the app: an area under them (the layout places every item
    // it holds), so the controls among them take their own clicks.
    PressArea {
        x: rowLayout.x + rowLeft.x
        y: rowLayout.y + rowLeft.y
        width: rowLeft.width
        height: rowLeft.height
        enabled: row.selectable
        Accessible.name: row.name
        onClicked: controller.toggleSelection(row.appId)
    }
    RowLayout {
        id: rowLayout
        anchors.fill: parent
        anchors.leftMargin: screen.premium ? 16 : 8
        anchors.rightMargin: screen.premium ? 16 : 8
        spacing: 16
        RowLayout {
            id: rowLeft
            objectName: "rowLeft"
            spacing: 16
            SymbolIcon {
                visible: !row.isOptimized && !row.hasError
                symbol: row.isSelected ? "checkmark.circle.fill" : "circle"
                size: row.compact ? 20 : 22
                weight: Font.DemiBold
                color: row.isSelected ? screen.appGreen : Theme.secondary
            }
            Item {
                Layout.preferredWidth: row.compact ? 40 : 50
                Layout.preferredHeight: row.compact ? 40 : 50
                Image {
                    anchors.fill: parent
                    visible: row.iconSource !== "" && status === Image.Ready
                    source: row.iconSource !== "" ? "file://" + row.iconSource : ""
                    sourceSize: Qt.size(100, 100)
                    fillMode: Image.PreserveAspectFit
                }
                Rectangle {
                    anchors.fill: parent
                    visible: row.iconSource === ""
                    radius: 10
                    color: Look.alpha(screen.appGreen, 0.18)
                    SymbolIcon { anchors.centerIn: parent; symbol: "app.fill"; size: parent.width * 0.55; color: screen.appGreen }
                }
            }
            ColumnLayout {
                spacing: 4
                Text { text: row.name; color: Theme.primary; font.family: Theme.roundedFontFamily; font.pixelSize: Theme.headlineSize; font.weight: Font.DemiBold }
                Text {
                    objectName: "successLine"
                    visible: row.isOptimized
                    text: qsTr("lipo_optimized_success"); color: "#34c759"; font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize
                }
                Text {
                    objectName: "lockReasonLine"
                    visible: row.lockReason !== ""
                    text: row.lockReason
                    color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize
                }
                Row {
                    visible: !row.isOptimized
                    spacing: 12
                    Repeater {
                        model: row.savingsLabels
                        delegate: Row {
                            spacing: 4
                            SymbolIcon { symbol: modelData.symbol; size: Theme.captionSize; color: modelData.green ? "#34c759" : Theme.secondary; anchors.verticalCenter: parent.verticalCenter }
                            Text { text: modelData.text; color: modelData.green ? "#34c759" : Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize }
                        }
                    }
                }
            }
        }
        Item { Layout.fillWidth: true }
        SymbolIcon { visible: row.isOptimized; symbol: "checkmark.circle.fill"; size: Theme.title2Size; color: "#34c759" }
        Rectangle {
            id: warning
            objectName: "warningButton"
            visible: !row.isOptimized && row.hasError
            width: 32; height: 26; radius: 6
            color: warnHover.hovered ? Look.alpha(screen.warningOrange, 0.16) : "transparent"
            Behavior on color { enabled: Look.animate; ColorAnimation { duration: 150; easing.type: Easing.InOutQuad } }
            SymbolIcon {
                id: warnSymbol
                readonly property bool lifted: warnHover.hovered && Look.transitions
                anchors.centerIn: parent
                symbol: "exclamationmark.triangle.fill"; size: 20; weight: Font.DemiBold; color: screen.warningOrange
                scale: lifted ? 1.15 : 1
                Behavior on scale { enabled: Look.animate; NumberAnimation { duration: 150; easing.type: Easing.InOutQuad } }
                layer.enabled: true
                layer.effect: Shadow { shadowColor: warnSymbol.lifted ? Look.alpha(screen.warningOrange, 0.45) : "transparent"; shadowRadius: 6 }
            }
            HoverHandler { id: warnHover; cursorShape: Qt.PointingHandCursor }
            PressArea { anchors.fill: parent; onClicked: warnPopover.visible ? warnPopover.close() : warnPopover.open() }
            Basic.ToolTip.visible: warnHover.hovered && !warnPopover.visible
            Basic.ToolTip.delay: 800
            Basic.ToolTip.text: row.warningTitle
            TransitionAwarePopup {
                id: warnPopover
                objectName: "warningPopover"
                x: -width - 8
                y: -height / 2 + warning.height / 2
                width: 270
                padding: 14
                closePolicy: Basic.Popup.CloseOnEscape | Basic.Popup.CloseOnPressOutside
                background: Rectangle { radius: 10; color: screen.premium ? screen.surface : Theme.windowBackground }
                contentItem: Column {
                    spacing: 8
                    Row {
                        spacing: 6
                        SymbolIcon { symbol: "exclamationmark.triangle.fill"; size: Theme.headlineSize; color: screen.warningOrange }
                        Text { text: row.warningTitle; color: Theme.primary; font.family: Theme.roundedFontFamily; font.pixelSize: 13; font.bold: true }
                    }
                    Text {
                        width: 242
                        text: row.warningText
                        wrapMode: Text.WordWrap
                        color: Look.alpha(screen.warningOrange, 0.8)
                        font.family: Theme.fontFamily; font.pixelSize: 11
                    }
                }
            }
        }
        ModernButton {
            objectName: "optimizeButton"
            visible: !row.isOptimized && !row.hasError
            text: row.optimizeTitle
            enabled: row.optimizeEnabled
            onClicked: controller.optimizeSingleApp(row.appId)
        }
    }
    Rectangle {
        visible: !screen.premium
        anchors.bottom: parent.bottom
        width: parent.width; height: 1
        color: Look.alpha(Theme.secondary, 0.25)
    }
}
