import QtQuick
import Sorvana.Ui
import Sorvana.Window

// The navigation column: room under the title bar, the scrolling list of rows, a faint footer
// line and the brand header.
Item {
    id: column
    property ZirezuvWindowState windowState
    readonly property color appGreen: Qt.rgba(0.12, 0.65, 0.25, 1)

    clip: true

    // The view whose picture the glass blurs; none draws the glass as its tint alone.
    property Item backdrop: null
    // Whether the list reaches below the column's visible part.
    readonly property bool canScroll: scroller.contentHeight > scroller.height + 0.5

    // The sidebar keeps its own background in both looks: the panel colour, the sidebar glass
    // (its fallback colour while the glass is switched off) and a diagonal wash of the accent.
    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(20 / 255, 30 / 255, 25 / 255, 1)
    }
    VisualEffectView {
        id: glass
        objectName: "sidebarGlass"
        anchors.fill: parent
        material: VisualEffectView.Sidebar
        blendingMode: VisualEffectView.WithinWindow
        isDisabled: column.windowState ? column.windowState.disableGlassEffect : true
        fallbackColor: Qt.rgba(20 / 255, 30 / 255, 25 / 255, 1)
        backdrop: column.backdrop
    }
    DiagonalWash {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(0.12, 0.65, 0.25, 0.16) }
            GradientStop { position: 0.5; color: Qt.rgba(0.12, 0.65, 0.25, 0.08) }
            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.1) }
        }
    }

    Column {
        anchors.fill: parent
        anchors.topMargin: 10

        Item { width: 1; height: 38 }

        Flickable {
            id: scroller
            objectName: "sidebarScroller"
            width: parent.width
            height: parent.height - 38 - footer.height
            contentHeight: list.implicitHeight + 30
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            // Rows fade out at the edges while there is more of the list than fits, so the list
            // shows that it goes on; a list that fits is drawn plain. Where the scene graph draws
            // no shader effects the fade is left out (LayerEffectHost) and the rows drawn plain.
            layer.enabled: column.canScroll
            layer.effect: EdgeFadeMask {
                fadeTop: true
                fadeBottom: true
                topFadeEnd: 0.01
                bottomFadeStart: 0.91
            }

            Column {
                id: list
                x: 12
                y: 2
                width: scroller.width - 24
                spacing: 4

                // The rows stay made while the sections do: a change of the sidebar updates the
                // rows it changed.
                Repeater {
                    model: column.windowState ? column.windowState.sidebarModel : []
                    delegate: Column {
                        id: section
                        required property var modelData
                        width: list.width
                        spacing: 4

                        Item {
                            visible: section.modelData.titleKey !== ""
                            width: parent.width
                            height: visible ? header.implicitHeight + 20 : 0
                            Text {
                                id: header
                                x: 8
                                y: 16
                                text: section.modelData.title
                                font.pixelSize: 11
                                font.bold: true
                                color: Theme.secondary
                                opacity: 0.7
                            }
                        }

                        Repeater {
                            model: section.modelData.rows
                            // Absent texts and colours arrive as undefined, which the row reads
                            // as "none"; it colours a switched-off tool by the service's map.
                            delegate: PremiumSidebarRow {
                                required property var modelData
                                width: section.width
                                title: modelData.title
                                toolKey: modelData.toolKey
                                icon: modelData.icon
                                isSelected: modelData.isSelected
                                badgeCount: modelData.badgeCount
                                badgeString: modelData.badgeString
                                statusIcon: modelData.statusIcon
                                statusColor: modelData.statusColor
                                statusHelp: modelData.statusHelp
                                isLoading: modelData.isLoading
                                loadingProgress: modelData.loadingProgress
                                isQueued: modelData.isQueued
                                iconScale: modelData.iconScale
                                badgeColorOverride: modelData.badgeColor
                                isDisabled: modelData.isDisabled
                                availability: column.windowState.toolAvailability
                                onTapped: column.windowState.tapRow(modelData.item)
                            }
                        }
                    }
                }
            }
        }

        Column {
            id: footer
            width: parent.width
            Item {
                width: parent.width
                height: 19
                Rectangle {
                    x: 16
                    y: 6
                    width: parent.width - 32
                    height: 1
                    color: Theme.secondary
                    opacity: 0.3
                }
            }
            SidebarBrandHeader {
                width: parent.width
                onTapped: column.windowState.selectItem("about")
            }
        }
    }
}
