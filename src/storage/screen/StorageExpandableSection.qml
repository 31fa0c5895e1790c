import QtQuick
import QtQuick.Layouts
import Sorvana.Ui

// The collapsible container of the telemetry panel and the speed section.
Rectangle {
    id: section
    // The storage screen this part belongs to: its colours, view state and model.
    property Item view: null
    default property alias body: bodyColumn.data
    property string title
    property string trailing
    property bool expanded: false
    signal toggled()
    implicitHeight: sectionColumn.implicitHeight + 24
    radius: 10
    color: Look.alpha(Theme.secondary, 0.06)
    clip: true
    Behavior on implicitHeight { enabled: Look.animate; NumberAnimation { duration: 220; easing.type: Easing.InOutQuad } }
    ColumnLayout {
        id: sectionColumn
        x: 12; y: 12; width: section.width - 24
        spacing: 10
        // The header: chevron and title from the leading edge, the trailing text (the benchmark's
        // date) held to the trailing edge by anchors, so a text that arrives while the section
        // is hidden still takes its place there (a layout left it over the title, or cut).
        Item {
            Layout.fillWidth: true
            implicitHeight: Math.max(titleRow.implicitHeight, trailingText.implicitHeight)
            RowLayout {
                id: titleRow
                anchors.left: parent.left
                anchors.right: trailingText.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                SymbolIcon { Layout.preferredWidth: 14; symbol: section.expanded ? "chevron.down" : "chevron.right"; color: view.appGreen; size: 11; weight: Font.Bold }
                Text { objectName: "sectionTitle"; Layout.fillWidth: true; elide: Text.ElideRight; text: section.title; font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.DemiBold; color: Theme.primary }
            }
            Text {
                id: trailingText
                objectName: "sectionTrailing"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: section.trailing; color: Theme.secondary; font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize
            }
            PressArea { objectName: "sectionToggle"; anchors.fill: parent; onClicked: section.toggled() }
        }
        ColumnLayout {
            id: bodyColumn
            Layout.fillWidth: true
            visible: section.expanded
            spacing: 10
            opacity: section.expanded ? 1 : 0
            Behavior on opacity { enabled: Look.animate; NumberAnimation { duration: 220 } }
        }
    }
}
