import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Sorvana.Ui
import Sorvana.Net

// The popup of a campaign: its title under the maker's name, a close button, and the page.
// `campaign` is the record's map ({id, title, htmlURL}); the host records the display when the
// popup appears and clears its campaign on `closeRequested`.
Rectangle {
    id: root

    required property var campaign
    signal closeRequested()

    width: 1025
    height: 775
    color: Theme.premiumGreenBase

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: headerRow.implicitHeight + 28
            color: Theme.premiumGreenSurface
            RowLayout {
                id: headerRow
                anchors.fill: parent
                anchors.leftMargin: 18
                anchors.rightMargin: 18
                anchors.topMargin: 14
                anchors.bottomMargin: 14
                spacing: 12
                ColumnLayout {
                    spacing: 2
                    Text {
                        objectName: "campaignTitle"
                        text: root.campaign ? root.campaign.title : ""
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.headlineSize
                        font.weight: Font.DemiBold
                        color: Theme.primary
                    }
                    Text {
                        text: "Velkora"
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.captionSize
                        color: Theme.secondary
                    }
                }
                Item { Layout.fillWidth: true }
                Basic.Button {
                    objectName: "campaignCloseButton"
                    flat: true
                    Layout.preferredWidth: 30
                    Layout.preferredHeight: 30
                    Basic.ToolTip.visible: hovered
                    Basic.ToolTip.text: qsTr("close")
                    background: null
                    contentItem: SymbolIcon { symbol: "xmark"; size: 13; weight: Font.Bold; color: Theme.primary }
                    onClicked: root.closeRequested()
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Qt.rgba(1, 1, 1, 0.12)
        }

        Loader {
            id: page
            objectName: "campaignPage"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumWidth: 950
            Layout.minimumHeight: 650
            Component.onCompleted: {
                const url = root.campaign ? root.campaign.htmlURL : ""
                // Without a web view, or for a page that may not load here, the browser shows it.
                const inApp = CampaignSupport.webViewAvailable && CampaignSupport.isInAppURL(url)
                setSource(inApp ? "CampaignWebView.qml" : "CampaignBrowserFallback.qml", { url: url })
            }
        }
    }
}
