import QtQuick
import QtQuick.Layouts
import Sorvana.Ui
import Sorvana.Storage

// The storage screen's glass-look confirmation of an action.
StorageOverlay {
    id: confirmPanel
    // The storage screen this part belongs to: its colours, view state and model.
    property Item view: null
    readonly property StorageScreenState screen: view ? view.screen : null
    objectName: "storageConfirmationPanel"
    readonly property var c: screen.confirmation
    readonly property bool benchmark: c.kind === "benchmark"
    readonly property color accent: benchmark ? view.appBlue : view.appGreen
    // What the clean panel's material blurs: the screen's content beneath it.
    property Item backdropItem: null
    shown: screen.openConfirmation !== "" && c.panel === true
    // Backing out fades the panel away; confirming takes it away at once, before the action runs.
    onShownChanged: if (shown) animated = true
    function confirmNow() {
        animated = false
        screen.confirm()
    }
    // The benchmark's Start is the default; the clean-up of hidden files, which removes them, has
    // none, and Return never presses its button (Cancel has the focus as the panel shows).
    KeyboardFocus.defaultControl: c.destructive === true ? null : panelConfirm
    KeyboardFocus.onEscapePressed: Look.withTransitionPreference(() => screen.cancelConfirmation())
    backdrop: 0.4
    onBackdropTapped: Look.withTransitionPreference(() => screen.cancelConfirmation())
    Rectangle {
        width: 420
        height: panelColumn.implicitHeight + 52
        radius: 18
        color: confirmPanel.benchmark ? view.surfaceDark : "transparent"
        border.width: 1
        border.color: Look.alpha(confirmPanel.accent, confirmPanel.benchmark ? 0.35 : 0.24)
        layer.enabled: true
        layer.effect: Shadow { shadowColor: Qt.rgba(0, 0, 0, 0.32); shadowRadius: 24; offsetY: 12 }
        MouseArea { anchors.fill: parent }
        // The clean panel stands on the popover material. Its blur and its rounded mask need a
        // renderer of the graphics chip; under the software renderer the panel is the material's
        // grey, nearly opaque, so what lies beneath does not show through the text.
        readonly property bool materialDrawn: GraphicsInfo.api !== GraphicsInfo.Unknown && GraphicsInfo.api !== GraphicsInfo.Software
        Rectangle {
            anchors.fill: parent
            z: -1
            visible: !confirmPanel.benchmark && !parent.materialDrawn
            radius: 18
            color: Qt.rgba(0.16, 0.16, 0.17, 0.96)
        }
        VisualEffectView {
            anchors.fill: parent
            z: -1
            visible: !confirmPanel.benchmark && parent.materialDrawn
            material: VisualEffectView.Popover
            blendingMode: VisualEffectView.WithinWindow
            fallbackColor: Theme.windowBackground
            backdrop: visible ? confirmPanel.backdropItem : null
            layer.enabled: true
            layer.effect: RoundedMask { cornerRadius: 18 }
        }
        ColumnLayout {
            id: panelColumn
            x: 26; y: 26; width: parent.width - 52
            spacing: 18
            Item {
                objectName: "panelIconTile"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 86; Layout.preferredHeight: 86
                // One fill for each panel, each with stops of its own: a shape keeps the gradient
                // it was first drawn with when only its stops' colours change.
                DiagonalFill {
                    anchors.fill: parent
                    visible: !confirmPanel.benchmark
                    radius: 20
                    GradientStop { position: 0.0; color: Qt.rgba(0.2, 0.78, 0.35, 0.9) }
                    GradientStop { position: 1.0; color: view.appGreen }
                }
                DiagonalFill {
                    anchors.fill: parent
                    visible: confirmPanel.benchmark
                    radius: 20
                    GradientStop { position: 0.0; color: Qt.rgba(0.0, 0.48, 1.0, 0.85) }
                    GradientStop { position: 1.0; color: view.appBlue }
                }
                layer.enabled: true
                layer.effect: PremiumGlow { glowColor: confirmPanel.accent; active: true; glowRadius: 16; glowOpacity: 0.38 }
                SymbolIcon { anchors.centerIn: parent; symbol: confirmPanel.c.symbol || ""; size: 38; weight: Font.DemiBold; color: "white" }
            }
            Text { Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; text: confirmPanel.c.title || ""; font.family: Theme.fontFamily; font.pixelSize: Theme.title2Size; font.bold: true; color: Theme.primary; wrapMode: Text.Wrap }
            Text { Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; text: confirmPanel.c.message || ""; font.family: Theme.fontFamily; font.pixelSize: Theme.bodySize; color: Theme.secondary; wrapMode: Text.Wrap }
            ColumnLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: 10
                ModernButton { id: panelConfirm; objectName: "panelConfirmButton"; KeyboardFocus.pressedByReturn: confirmPanel.c.destructive !== true; Layout.alignment: Qt.AlignHCenter; font.weight: Font.DemiBold; text: confirmPanel.c.confirm || ""; color: confirmPanel.accent; onClicked: confirmPanel.confirmNow() }
                ModernButton { objectName: "panelCancelButton"; Layout.alignment: Qt.AlignHCenter; font.weight: Font.DemiBold; text: qsTr("cancel"); color: Look.alpha(Theme.secondary, 0.55); onClicked: Look.withTransitionPreference(() => screen.cancelConfirmation()) }
            }
        }
    }
}
