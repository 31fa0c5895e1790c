import QtQuick
import Sorvana.Core
import Sorvana.Ui

// What a tool face shows in place of a list when there is nothing (more) to list: the tool's
// 64-point symbol, glowing in the premium look, over a bold title and a message, both centred.
// What the screen declares inside follows them (a report, a scan-again button).
//   ToolEmptyState { width: 460; symbol: "sparkles"; accent: view.accentColor; title: qsTr("…"); message: qsTr("…")
//                    ModernButton { … } }
Column {
    id: root
    property string symbol
    property color accent: Theme.appGreen
    property string title
    property string message
    // False: a title too long for the width runs past it rather than onto a second line.
    property bool titleWraps: true
    property string titleObjectName
    property string messageObjectName
    readonly property bool premium: Look.premium

    spacing: 14

    SymbolIcon {
        anchors.horizontalCenter: parent.horizontalCenter
        symbol: root.symbol
        size: 64
        color: Look.alpha(root.accent, 0.8)
        layer.enabled: root.premium
        layer.effect: PremiumGlow { glowColor: root.accent; active: root.premium; glowRadius: 20; glowOpacity: 0.3 }
    }
    Text {
        objectName: root.titleObjectName
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: root.titleWraps ? Text.WordWrap : Text.NoWrap
        text: root.title
        color: Theme.primary
        font.family: Theme.fontFamily
        font.pixelSize: Theme.title2Size
        font.weight: Font.Bold
    }
    Text {
        objectName: root.messageObjectName
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: root.message
        color: Theme.secondary
        font.family: Theme.fontFamily
        font.pixelSize: Theme.bodySize
    }
}
