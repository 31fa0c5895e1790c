import QtQuick
import QtQuick.Layouts
import Sorvana.Ui

// A warning line of a storage card.
RowLayout {
    // The storage screen this part belongs to: its colours, view state and model.
    property Item view: null
    property alias text: label.text
    Layout.fillWidth: true
    spacing: 6
    SymbolIcon { Layout.alignment: Qt.AlignTop; symbol: "exclamationmark.triangle.fill"; color: view.appOrange; size: Theme.subheadlineSize }
    Text { id: label; Layout.fillWidth: true; color: view.appOrange; font.family: Theme.fontFamily; font.pixelSize: Theme.subheadlineSize; wrapMode: Text.Wrap }
}
