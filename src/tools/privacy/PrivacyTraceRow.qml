import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Sorvana.Ui
import Sorvana.Net

// The card of one trace: its selection circle, symbol, name, what it removes and its size line, a
// badge while the browser that holds it runs, the report and expand buttons, and when expanded its entries.
Rectangle {
    id: root
    objectName: "traceRow"
    property var item: ({})
    property color accent: Theme.appGreen
    property bool premium: true
    property bool expanded: false
    property bool hovered: false
    readonly property var children_: item.children || []
    signal toggleItem()
    signal toggleChild(string childId)
    signal toggleExpanded()
    signal hoverChanged(bool inside)
    signal report(string appName, string path)

    implicitHeight: content.implicitHeight
    radius: 12
    color: premium ? Look.alpha(Theme.premiumGreenBase, 0.88) : Theme.controlBackground
    border.width: 1
    border.color: hovered ? Qt.rgba(0.15, 0.75, 0.3, 0.5) : Look.alpha(Theme.secondary, 0.1)
    Behavior on border.color { enabled: Look.animate; ColorAnimation { duration: 120 } }
    clip: true

    HoverHandler { onHoveredChanged: root.hoverChanged(hovered) }

    Column {
        id: content
        width: parent.width
        spacing: 0
        Item {
            width: parent.width
            height: mainRow.implicitHeight + 24
            Row {
                id: mainRow
                anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                spacing: 14
                T.AbstractButton {
                    objectName: "selectionButton"
                    anchors.verticalCenter: parent.verticalCenter
                    implicitWidth: 22; implicitHeight: 22
                    contentItem: SymbolIcon {
                        symbol: root.item.selectionSymbol || "circle"
                        size: 20
                        color: root.item.isSelectionMarked ? root.accent : Look.alpha(Theme.secondary, 0.5)
                    }
                    onClicked: root.toggleItem()
                }
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 32
                    symbol: root.item.symbol || "lock.shield"
                    size: 24
                    color: Qt.rgba(0.12, 0.65, 0.25, 1)
                    PressArea { anchors.fill: parent; keyboardReachable: false; onClicked: root.toggleExpanded() }
                }
                // The texts and, over them, their pointer area (a column lays out every item it holds).
                Item {
                    anchors.verticalCenter: parent.verticalCenter
                    width: texts.width
                    height: texts.height
                    Column {
                        id: texts
                        spacing: 4
                        width: root.width - 16 - 22 - 32 - 3 * 14 - trailing.width - 32
                        Text {
                            width: parent.width
                            elide: Text.ElideRight
                            text: root.item.name || ""
                            color: Theme.primary
                            font { family: Theme.roundedFontFamily; pixelSize: Theme.headlineSize; weight: Font.DemiBold }
                        }
                        // What the row removes, in words: its name alone does not say it all (the
                        // website data of a Firefox profile holds its site permissions and form history).
                        Text {
                            objectName: "traceDetail"
                            width: parent.width
                            visible: text !== ""
                            wrapMode: Text.WordWrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            text: root.item.detail || ""
                            color: Theme.secondary
                            font { family: Theme.fontFamily; pixelSize: Theme.captionSize }
                        }
                        Text {
                            width: parent.width
                            elide: Text.ElideRight
                            text: root.item.wastedText || ""
                            color: Theme.secondary
                            font { family: Theme.fontFamily; pixelSize: Theme.captionSize + 1 }
                        }
                    }
                    PressArea { anchors.fill: parent; keyboardReachable: false; onClicked: root.toggleExpanded() }
                }
            }
            Row {
                id: trailing
                anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                spacing: 8
                Rectangle {
                    objectName: "runningBadge"
                    visible: !!root.item.runningBadge
                    anchors.verticalCenter: parent.verticalCenter
                    height: 20; radius: 10
                    width: badgeText.implicitWidth + 16
                    color: Look.alpha(Theme.orange, 0.18)
                    Text {
                        id: badgeText
                        anchors.centerIn: parent
                        text: root.item.runningBadge || ""
                        color: Theme.orange
                        font { family: Theme.fontFamily; pixelSize: Theme.captionSize; weight: Font.DemiBold }
                    }
                    HoverHandler { id: badgeHover }
                    ToolTip.visible: badgeHover.hovered
                    ToolTip.text: root.item.runningHelp || ""
                }
                ItemWarningReportButton {
                    anchors.verticalCenter: parent.verticalCenter
                    clickAction: function () { root.report(root.item.name, root.item.path || root.item.name) }
                }
                T.AbstractButton {
                    objectName: "expandButton"
                    visible: root.children_.length > 0
                    anchors.verticalCenter: parent.verticalCenter
                    implicitWidth: 30; implicitHeight: 30
                    background: Rectangle { radius: 15; color: Look.alpha(Theme.secondary, 0.1) }
                    contentItem: Item {
                        SymbolIcon { anchors.centerIn: parent; symbol: root.expanded ? "chevron.up" : "chevron.down"; size: 13; color: Theme.secondary }
                    }
                    onClicked: root.toggleExpanded()
                }
            }
        }
        Rectangle { visible: root.expanded && root.children_.length > 0; width: parent.width; height: 1; color: Look.alpha(Theme.secondary, 0.15) }
        Column {
            visible: root.expanded && root.children_.length > 0
            width: parent.width
            Repeater {
                model: root.expanded ? root.children_ : []
                delegate: Column {
                    id: childRow
                    required property var modelData
                    width: root.width
                    Item {
                        width: parent.width
                        height: 40
                        PressArea { anchors.fill: parent; keyboardReachable: false; onClicked: root.toggleChild(childRow.modelData.id) }
                        Row {
                            anchors { left: parent.left; leftMargin: 16 + 16 * childRow.modelData.depth; verticalCenter: parent.verticalCenter }
                            spacing: 12
                            Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 1; height: 24; color: Look.alpha(Theme.secondary, 0.35) }
                            T.AbstractButton {
                                anchors.verticalCenter: parent.verticalCenter
                                implicitWidth: 18; implicitHeight: 18
                                contentItem: SymbolIcon {
                                    symbol: childRow.modelData.isSelected ? "checkmark.circle.fill" : "circle"
                                    size: 16
                                    color: childRow.modelData.isSelected ? root.accent : Look.alpha(Theme.secondary, 0.3)
                                }
                                onClicked: root.toggleChild(childRow.modelData.id)
                            }
                            SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: childRow.modelData.symbol; size: 14; color: Theme.secondary }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                width: root.width - 200 - 16 * childRow.modelData.depth
                                text: childRow.modelData.name
                                elide: Text.ElideMiddle
                                color: Theme.primary
                                font { family: Theme.fontFamily; pixelSize: 13 }
                            }
                        }
                        Row {
                            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                            spacing: 4
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: childRow.modelData.sizeText
                                color: Theme.secondary
                                font { family: Theme.fontFamily; pixelSize: Theme.captionSize + 1 }
                            }
                            ItemWarningReportButton {
                                anchors.verticalCenter: parent.verticalCenter
                                clickAction: function () { root.report(root.item.name, childRow.modelData.path || root.item.path) }
                            }
                        }
                    }
                    Rectangle {
                        visible: !childRow.modelData.isLast
                        x: 44 + 16 * childRow.modelData.depth
                        width: parent.width - x
                        height: 1
                        color: Look.alpha(Theme.secondary, 0.12)
                    }
                }
            }
        }
    }
}
