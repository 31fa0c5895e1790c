import QtQuick
import Sorvana.Ui

// One card of the machine information: a title row, then label–value rows with dividers between
// them. A click anywhere on a row reports the row.
Rectangle {
    id: card

    property bool premium: true
    property color accentColor: Theme.appGreen
    property string title
    property string symbol
    property var rows: []
    signal rowClicked(var row)

    implicitHeight: content.height + 2 * 16
    radius: 12
    color: premium ? Qt.rgba(32 / 255, 54 / 255, 41 / 255, 0.98) : Theme.controlBackground
    border.width: 1
    border.color: premium ? Qt.rgba(1, 1, 1, 0.06) : Look.alpha(Theme.secondary, 0.2)

    Column {
        id: content
        x: 16
        y: 16
        width: card.width - 32

        Row {
            spacing: 8
            height: implicitHeight + 10
            SymbolIcon { symbol: card.symbol; size: Theme.headlineSize; color: card.accentColor }
            Text {
                text: card.title
                font.family: Theme.fontFamily
                font.pixelSize: Theme.headlineSize
                font.bold: true
                color: Theme.primary
            }
        }

        Repeater {
            model: card.rows
            delegate: Item {
                required property var modelData
                required property int index
                width: content.width
                height: Math.max(label.height, rowText.height) + 16 + (divider.visible ? 1 : 0)
                Text {
                    id: label
                    y: 8
                    width: 140
                    text: modelData.label
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.bodySize
                    color: Theme.secondary
                    wrapMode: Text.Wrap
                }
                Text {
                    id: rowText
                    y: 8
                    x: 148
                    width: parent.width - 148
                    text: modelData.value
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.bodySize
                    color: Theme.primary
                    horizontalAlignment: Text.AlignRight
                    wrapMode: Text.Wrap
                }
                Rectangle {
                    id: divider
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    visible: index < card.rows.length - 1
                    color: Look.alpha(Theme.secondary, 0.25)
                }
                PressArea {
                    anchors.fill: parent
                    onClicked: card.rowClicked(modelData)
                }
            }
        }
    }
}
