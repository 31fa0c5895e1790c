import QtQuick
import Sorvana.Ui
import Sorvana.Notices

// The pill that announces an available update. The home dashboard decides when it shows and
// what a click does.
InfoPill {
    id: pill
    objectName: "updateInfoPill"
    symbol: "arrow.down.circle.fill"
    symbolSize: 13
    pointingHand: true
    tooltip: qsTr("update_available_pill_tooltip")

    Text {
        text: qsTr("update_available_pill")
        color: pill.orangeAccent
        font.family: Theme.roundedFontFamily
        font.pixelSize: 12
        font.bold: true
    }
}
