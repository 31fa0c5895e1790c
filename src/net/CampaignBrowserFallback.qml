import QtQuick
import QtQuick.Layouts
import Sorvana.Ui
import Sorvana.Net

// Stands in for the web view where none can be made: the page opens in the user's browser.
Item {
    id: root

    property url url

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 16
        SymbolIcon {
            Layout.alignment: Qt.AlignHCenter
            symbol: "globe"
            size: 40
            color: Theme.secondary
        }
        ModernButton {
            objectName: "openInBrowserButton"
            Layout.alignment: Qt.AlignHCenter
            text: root.url.toString()
            onClicked: CampaignSupport.openExternally(root.url)
        }
    }
}
