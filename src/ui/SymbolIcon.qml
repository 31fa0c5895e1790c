import QtQuick
import Sorvana.Ui

// A symbol of the screens by its name ("chevron.down", "checkmark"), drawn from the icon font.
// `size` is the point size of the text the symbol stands for; `weight` thickens the glyph the way
// a heavier text weight would. A name without a glyph shows the placeholder, and the symbol test
// lists every name the QML sources give to a property named symbol or ...icon.
Text {
    id: root
    property string symbol
    property real size: 13
    property int weight: Font.Normal

    text: Symbols.glyph(symbol)
    font.family: Symbols.fontFamily
    font.pixelSize: Math.max(1, Math.round(size * 1.15))
    font.weight: weight
    color: Theme.primary
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
