import QtQuick
import QtQuick.Layouts
import Sorvana.Ui

// A settings row: a symbol, a title, a detail and a switch.
Rectangle {
    id: toggle
    property Item screen: null
    property string title
    property string detail
    property string symbol
    property bool checked
    signal toggled(bool value)
    width: parent ? parent.width : 354
    height: toggleLayout.implicitHeight + 24
    radius: 10
    color: screen.premium ? screen.surface : Look.alpha(Theme.secondary, 0.08)
    RowLayout {
        id: toggleLayout
        anchors.fill: parent
        anchors.margins: 12
        spacing: 10
        SymbolIcon { Layout.alignment: Qt.AlignTop; symbol: toggle.symbol; size: 16; weight: Font.DemiBold; color: screen.appGreen }
        Column {
            Layout.fillWidth: true
            spacing: 3
            Text { text: toggle.title; color: Theme.primary; font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.DemiBold }
            Text { width: parent.width; text: toggle.detail; color: Theme.secondary; wrapMode: Text.WordWrap; font.family: Theme.fontFamily; font.pixelSize: Theme.captionSize }
        }
        ToggleSwitch {
            checked: toggle.checked
            onToggled: toggle.toggled(checked)
        }
    }
}
