import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Sorvana.Ui
import Sorvana.Storage

// The storage screen's header: its symbol (which shows the intro again), title and subtitle, the
// refresh and settings buttons, and the rule beneath.
ColumnLayout {
    id: part
    // The storage screen this part belongs to: its colours, view state and model.
    property Item view: null
    readonly property StorageScreenState screen: view ? view.screen : null
    readonly property Component settingsButtonComponent: view ? view.settingsButtonComponent : null
    spacing: 16
    RowLayout {
        Layout.fillWidth: true
        RowLayout {
            spacing: 16
            SymbolIcon {
                objectName: "showIntroSymbol"
                symbol: "externaldrive.badge.checkmark"
                size: 48
                color: view.appGreen
                layer.enabled: view.premium
                layer.effect: PremiumGlow { glowColor: view.appGreen; active: view.premium; glowRadius: 13; glowOpacity: 0.5 }
                HoverHandler { id: introHover; cursorShape: Qt.PointingHandCursor }
                PressArea { anchors.fill: parent; onClicked: screen.forceIntro = true }
                Basic.ToolTip.visible: introHover.hovered
                Basic.ToolTip.delay: 800
                Basic.ToolTip.text: qsTr("show_intro")
            }
            ColumnLayout {
                spacing: 4
                Text { text: qsTr("storage_title"); font.family: Theme.roundedFontFamily; font.pixelSize: Theme.largeTitleSize; font.bold: true; color: Theme.primary }
                Text { text: qsTr("storage_subtitle"); font.family: Theme.roundedFontFamily; font.pixelSize: Theme.subheadlineSize; color: Theme.secondary }
            }
        }
        Item { Layout.fillWidth: true }
        Row {
            objectName: "headerButtons"
            visible: screen.showHeaderButtons
            spacing: 8
            StorageRoundButton {
                view: part.view
                objectName: "refreshButton"
                symbol: "arrow.triangle.2.circlepath"
                help: qsTr("storage_refresh_help")
                onActivated: screen.refresh()
            }
            Loader { sourceComponent: settingsButtonComponent }
        }
    }
    ToolHeaderDivider { Layout.fillWidth: true; accent: view.appGreen; plainColor: Look.alpha(Theme.secondary, 0.3 * 0.55) }
}
