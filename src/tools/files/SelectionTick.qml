import QtQuick
import Sorvana.Ui

// The tick of a file or a category: filled red when selected, a red dash when partly selected,
// a faint ring otherwise.
SymbolIcon {
    property bool checked
    property bool partial
    property real faint: 0.5
    symbol: checked ? "checkmark.circle.fill" : partial ? "minus.circle.fill" : "circle"
    color: checked || partial ? Theme.red : Look.alpha(Theme.secondary, faint)
}
