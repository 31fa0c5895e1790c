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
    // The body comes in from under the header and fades in as the section opens, and goes the
    // same way as it closes, while the section's height follows; it is drawn only while it shows
    // or is on its way out.
    readonly property real headerHeight: header.implicitHeight
    implicitHeight: 24 + headerHeight + (expanded ? 10 + bodyColumn.implicitHeight : 0)
    radius: 10
    color: Look.alpha(Theme.secondary, 0.06)
    Behavior on implicitHeight { enabled: Look.animate; NumberAnimation { duration: 220; easing.type: Easing.InOutQuad } }
    // The header: chevron and title from the leading edge, the trailing text (the benchmark's
    // date) held to the trailing edge by anchors, so a text that arrives while the section is
    // hidden still takes its place there (a layout left it over the title, or cut).
    Item {
        id: header
        x: 12; y: 12; width: section.width - 24
        implicitHeight: Math.max(titleRow.implicitHeight, trailingText.implicitHeight)
        height: implicitHeight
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
    // The body's own area under the header, as tall as the section leaves it: the body slides
    // in from its top edge.
    Item {
        x: 12; y: 12 + section.headerHeight + 10; width: section.width - 24
        height: Math.max(0, section.height - y - 12)
        clip: true
        ColumnLayout {
            id: bodyColumn
            width: parent.width
            spacing: 10
            visible: section.expanded || opacity > 0
            opacity: section.expanded ? 1 : 0
            Behavior on opacity { enabled: Look.animate; NumberAnimation { duration: 220; easing.type: Easing.InOutQuad } }
            transform: Translate {
                y: section.expanded ? 0 : -bodyColumn.implicitHeight
                Behavior on y { enabled: Look.animate; NumberAnimation { duration: 220; easing.type: Easing.InOutQuad } }
            }
        }
    }
}
