import QtQuick
import QtQuick.Layouts
import Sorvana.Ui

// A storage card's header: its symbol and title.
RowLayout {
    // The storage screen this part belongs to: its colours, view state and model.
    property Item view: null
    property string icon
    property string title
    spacing: 8
    SymbolIcon { symbol: parent.icon; size: 26; color: view.appGreen }
    Text { text: parent.title; font.family: Theme.fontFamily; font.pixelSize: Theme.title2Size; color: Theme.primary }
}
