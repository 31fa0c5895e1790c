import QtQuick
import QtQuick.Layouts
import Sorvana.Ui

// A sheet's full-width button: its label bold and centred, with room above and below it.
ModernButton {
    Layout.fillWidth: true
    fullWidth: true
    topPadding: 10
    bottomPadding: 10
    font.bold: true
}
