import QtQuick
import Sorvana.Ui

// The estimated ring (estimate of 10 s, measured 0.5), the Full Disk Access banner with and
// without the refresh button, and a list faded at both edges.
Item {
    width: 1200
    height: 640
    ZirezuvDetailBackground { anchors.fill: parent }
    EstimatedCircularProgressView {
        x: 0; y: 20; width: 560; height: 360
        message: "Scanning caches..."
        subMessage: "Reading ~/Library/Caches/com.example.app and other folders that are quite long to show"
        estimatedDuration: 10
    }
    EstimatedCircularProgressView {
        x: 600; y: 20; width: 560; height: 360
        message: "Comparing files"
        color: Theme.orange
        estimatedDuration: 10
        externalProgress: 0.5
    }
    FullDiskAccessBanner {
        x: 0; y: 400; width: 640
        title: "Restricted Access"
        message: qsTr("cloud_optimizer_fda_message")
        actionTitle: qsTr("fda_show_folder")
        folder: "/home/user/Nextcloud"
        refreshAction: function () {}
    }
    FullDiskAccessBanner {
        x: 0; y: 500; width: 640
        title: "Restricted Access"
        message: "Short message."
        actionTitle: qsTr("fda_show_folder")
    }
    Rectangle {
        x: 700; y: 400; width: 300; height: 220
        color: Theme.premiumGreenRaised
        layer.enabled: true
        layer.effect: EdgeFadeMask { fadeTop: true; fadeBottom: true }
        Column {
            anchors.fill: parent
            Repeater { model: 11; Text { text: "Row " + index; color: "white"; font.pixelSize: 16; height: 20 } }
        }
    }
}
