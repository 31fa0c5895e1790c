import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Core
import Sorvana.Ui

// The identity at the start of a tool's header: the tool's 48-point symbol in its colour (glowing
// in the premium look) beside its title and a subtitle in the rounded face. Where the symbol
// leads back to the intro (`leadsToIntro`), it says so under the pointer and a click asks for the
// intro (`introRequested`); `introAvailable` turns that off for a while without the symbol
// leaving the keyboard's path.
//   ToolHeaderTitle { symbol: "trash"; accent: view.appGreen; title: qsTr("…"); subtitle: qsTr("…")
//                     subtitleWidth: header.width - 200; leadsToIntro: true; onIntroRequested: … }
Row {
    id: root
    property string symbol
    property color accent: Theme.appGreen
    property string title
    property string subtitle
    property real subtitleWidth: 0
    // More than one: the subtitle wraps onto that many lines where a language needs them; none
    // (0): onto as many as it takes.
    property int subtitleLines: 1
    property string subtitleObjectName
    property bool leadsToIntro: false
    // What the symbol says under the pointer where it leads to the intro.
    property string introTip: qsTr("show_intro")
    property int tipDelay: 600
    // False: the symbol stays flat in the premium look too.
    property bool glows: true
    property bool introAvailable: true
    readonly property bool premium: Look.premium
    signal introRequested()

    spacing: 16

    SymbolIcon {
        objectName: "headerIcon"
        anchors.verticalCenter: parent.verticalCenter
        symbol: root.symbol
        size: 48
        color: root.accent
        layer.enabled: root.premium && root.glows
        layer.effect: PremiumGlow { glowColor: root.accent; active: root.premium && root.glows; glowRadius: 13; glowOpacity: 0.5 }
        PressArea {
            id: iconArea
            visible: root.leadsToIntro
            anchors.fill: parent
            hoverEnabled: true
            onClicked: if (root.introAvailable) root.introRequested()
        }
        Basic.ToolTip.visible: iconArea.visible && iconArea.containsMouse && root.introAvailable
        Basic.ToolTip.text: root.introTip
        Basic.ToolTip.delay: root.tipDelay
    }
    Column {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Text {
            text: root.title
            color: Theme.primary
            font.family: Theme.roundedFontFamily
            font.pixelSize: Theme.largeTitleSize
            font.weight: Font.Bold
        }
        Text {
            objectName: root.subtitleObjectName
            width: root.subtitleWidth
            wrapMode: root.subtitleLines !== 1 ? Text.WordWrap : Text.NoWrap
            maximumLineCount: root.subtitleLines > 0 ? root.subtitleLines : undefined
            elide: Text.ElideRight
            text: root.subtitle
            color: Theme.secondary
            font.family: Theme.roundedFontFamily
            font.pixelSize: Theme.subheadlineSize
        }
    }
}
