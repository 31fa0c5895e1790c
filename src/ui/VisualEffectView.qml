import QtQuick
import Sorvana.Ui

// A translucent material behind other content. Within the window (blendingMode 1) it blurs what
// `backdrop` shows beneath it, when the caller names that item (an item that does not contain
// this one); otherwise, and behind the window (0), the material is its translucent tint alone.
// `isDisabled` hides the material and fills the area with `fallbackColor`.
Item {
    id: root

    enum Material { Titlebar = 3, Selection = 4, Menu = 5, Popover = 6, Sidebar = 7, HeaderView = 10,
        Sheet = 11, WindowBackground = 12, HudWindow = 13, FullScreenUI = 15, ToolTip = 17,
        ContentBackground = 18, UnderWindowBackground = 21, UnderPageBackground = 22 }
    enum BlendingMode { BehindWindow = 0, WithinWindow = 1 }

    property int material: VisualEffectView.Popover
    property int blendingMode: VisualEffectView.WithinWindow
    property bool isDisabled: false
    property color fallbackColor: Theme.windowBackground
    property Item backdrop: null

    readonly property bool blurring: !isDisabled && backdrop !== null && blendingMode === VisualEffectView.WithinWindow

    // The dark appearance's tint of each material.
    function tintOf(m) {
        switch (m) {
        case VisualEffectView.HudWindow: return Qt.rgba(0.09, 0.09, 0.09, 0.72)
        case VisualEffectView.Menu:
        case VisualEffectView.Popover: return Qt.rgba(0.16, 0.16, 0.17, 0.70)
        case VisualEffectView.Sidebar: return Qt.rgba(0.12, 0.12, 0.13, 0.62)
        case VisualEffectView.ToolTip: return Qt.rgba(0.20, 0.20, 0.21, 0.80)
        case VisualEffectView.Titlebar:
        case VisualEffectView.HeaderView: return Qt.rgba(0.18, 0.18, 0.18, 0.75)
        default: return Qt.rgba(0.14, 0.14, 0.15, 0.72)
        }
    }

    function captureRect() {
        if (!backdrop)
            return Qt.rect(0, 0, 0, 0)
        const r = root.mapToItem(backdrop, 0, 0, root.width, root.height)
        return Qt.rect(r.x, r.y, r.width, r.height)
    }

    ShaderEffectSource {
        id: behind
        anchors.fill: parent
        visible: false
        sourceItem: root.blurring ? root.backdrop : null
        sourceRect: root.blurring ? root.captureRect() : Qt.rect(0, 0, 0, 0)
        live: true
    }

    // The blur is a document of its own, made only while the view blurs: a view that shows its
    // tint alone never reads the blur's types.
    DocumentLoader {
        anchors.fill: parent
        shown: root.blurring
        document: "qrc:/Sorvana/Ui/VisualEffectBlur.qml"
        properties: ({ source: behind })
    }

    Rectangle {
        anchors.fill: parent
        color: root.isDisabled ? root.fallbackColor : root.tintOf(root.material)
    }
}
