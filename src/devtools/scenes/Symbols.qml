import QtQuick
import Sorvana.Ui

// Every mapped symbol name beside its glyph, plus an unmapped name showing the placeholder.
Rectangle {
    width: 1100
    height: 900
    color: Theme.premiumGreenBase
    Flow {
        anchors.fill: parent
        anchors.margins: 10
        spacing: 4
        Repeater {
            model: Symbols.names().concat(["no.such.symbol"])
            delegate: Row {
                width: 270
                spacing: 6
                SymbolIcon { symbol: modelData; size: 13; color: Theme.appGreen; width: 20 }
                Text { text: modelData; color: Theme.secondary; font.pixelSize: 10; anchors.verticalCenter: parent.verticalCenter }
            }
        }
    }
}
