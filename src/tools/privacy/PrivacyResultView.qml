import QtQuick
import Sorvana.Core
import Sorvana.Ui

// What a scan or clean-up that leaves the list empty shows: the freed total since launch, or
// that nothing was found (with a note when protected places could not be read).
Column {
    id: root
    objectName: "privacyResultView"
    property var manager: null
    property color accent: Theme.appGreen
    property bool premium: true
    signal scanAgain()

    readonly property real freed: manager ? manager.totalFreedSpace : 0
    readonly property int failures: manager ? manager.lastCleanupFailures.length : 0
    spacing: 16

    SymbolIcon {
        anchors.horizontalCenter: parent.horizontalCenter
        symbol: "lock.shield.fill"; size: 64
        color: Look.alpha(root.accent, 0.8)
        layer.enabled: root.premium
        layer.effect: PremiumGlow { glowColor: root.accent; active: root.premium; glowRadius: 20; glowOpacity: 0.3 }
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: root.freed > 0 ? qsTr("privacy_cleanup_complete") : qsTr("privacy_all_clean")
        color: Theme.primary
        font { family: Theme.fontFamily; pixelSize: Theme.title2Size; bold: true }
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(implicitWidth, 520)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: root.freed > 0 ? Strings.format(qsTr("privacy_freed_format"), [Strings.byteCount(root.freed)])
            : root.manager && root.manager.hasFullDiskAccess ? qsTr("privacy_no_traces") : qsTr("privacy_no_traces_limited")
        color: Theme.secondary
        font { family: Theme.fontFamily; pixelSize: Theme.bodySize }
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: root.failures > 0
        text: Strings.format(qsTr(Strings.countKey("privacy_cleanup_failures_format", root.failures)), [root.failures])
        color: Theme.orange
        horizontalAlignment: Text.AlignHCenter
        font { family: Theme.fontFamily; pixelSize: Theme.captionSize + 1 }
    }
    Item { width: 1; height: 10 }
    ModernButton {
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("privacy_scan_again")
        color: root.accent
        onClicked: root.scanAgain()
    }
}
