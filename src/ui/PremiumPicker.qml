import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Templates as T
import Sorvana.Core
import Sorvana.Ui

// The one dropdown of the application. In the premium look a rounded trigger shows the current
// value and unfolds a floating list below it (above with `dropUp`); in other looks the plain
// pop-up menu. All pickers of a screen share one DropdownHost, so opening one closes the other:
//
//   DropdownHost { id: dropdowns }
//   PremiumPicker { pickerId: "sort"; host: dropdowns; options: ["a", "b"]; selection: model.sort
//                   onPicked: (option) => model.sort = option }
//
// Choosing an option emits `picked` (also for the option already chosen); the host writes it
// back into what `selection` is bound to. `width` is the width of trigger and list.
Item {
    id: root

    property string pickerId
    property var selection
    property var options: []
    property var labelFor: function (option) { return String(option) }
    property string appVisual: Look.appVisual
    property DropdownHost host: null
    property bool dropUp: false
    property real verticalPadding: 0   // kept for callers; the layout does not use it
    property bool isOpaque: false
    property var colorFor: null

    property var hoveredOption: undefined
    property bool isHoveringMain: false

    readonly property bool premiumLook: appVisual === "premium"
    readonly property bool isOpen: premiumLook && host !== null && host.openDropdown === pickerId
    readonly property string selectionLabel: labelOf(selection)
    readonly property Item trigger: premiumLook ? customTrigger : nativeMenu
    readonly property Item list: optionList

    signal picked(var option)

    // Every shown label goes through here. Reading the interface language makes a switch reword
    // the trigger and the list in place, whatever `labelFor` calls: a lookup in C++ is no
    // translation the engine would refresh by itself.
    function labelOf(option) {
        Strings.language
        return labelFor(option)
    }

    function tintOf(option) { return colorFor ? colorFor(option) : undefined }
    function toggle() { Look.withTransitionPreference(() => { if (host) host.toggle(pickerId) }) }
    function choose(option) {
        picked(option)
        Look.withTransitionPreference(() => { if (host) host.close() })
    }

    // The width at which the trigger shows its longest label whole, in the language shown: callers
    // size a picker with Math.max(their width, fittingWidth), so no label is cut in a longer
    // language ("More Than 3…").
    readonly property real fittingWidth: {
        Strings.language
        var widest = 0
        for (var i = 0; i < options.length; ++i)
            widest = Math.max(widest, labelMetrics.advanceWidth(String(labelFor(options[i]))))
        // The premium trigger's margins and chevron; the other looks' menu keeps its own paddings
        // (its arrows on the trailing side).
        return Math.ceil(widest) + (root.premiumLook ? 10 + 8 + 10 + 10 : nativeMenu.leftPadding + nativeMenu.rightPadding
            + (nativeMenu.contentItem ? nativeMenu.contentItem.leftPadding + nativeMenu.contentItem.rightPadding : 0)) + 2
    }
    FontMetrics { id: labelMetrics; font.family: Theme.fontFamily; font.pixelSize: 13 }
    // The chosen row's label is drawn a little heavier.
    FontMetrics { id: chosenMetrics; font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.Medium }

    // The open list is as wide as its longest label needs, never narrower than the trigger: a list
    // sized for its closed button cut its labels ("More Than 30 D…", "6 Mon…"). It stays inside the
    // window, moved towards its leading side where it would pass the trailing edge.
    readonly property real listFittingWidth: {
        Strings.language
        var widest = 0
        for (var i = 0; i < options.length; ++i) {
            const label = String(labelFor(options[i]))
            widest = Math.max(widest, labelMetrics.advanceWidth(label), chosenMetrics.advanceWidth(label))
        }
        // The column's inset, the label's margins, the check mark and the trailing margin.
        return Math.ceil(widest) + 4 + 10 + 8 + 10 + 10 + 4 + 2
    }
    readonly property real windowWidth: root.Window.width > 0 ? root.Window.width : Number.MAX_VALUE
    readonly property real listWidth: Math.max(root.width, Math.min(listFittingWidth, windowWidth - 2 * kWindowInset))
    readonly property int kWindowInset: 8
    // Where the trigger lies in the window, read as the list opens (a binding would not follow a
    // move of any item above it).
    property real sceneX: 0
    function readSceneX() { sceneX = root.mapToItem(null, 0, 0).x }
    // The list's offset from the trigger's leading edge: none, unless it would pass the window's.
    readonly property real listX: Math.max(kWindowInset - sceneX, Math.min(0, windowWidth - kWindowInset - sceneX - listWidth))
    onIsOpenChanged: if (isOpen) readSceneX()

    implicitWidth: 160
    implicitHeight: 26
    z: isOpen ? 1000 : 0

    // Escape closes the open list, and only the list: the screen under it stays.
    Shortcut {
        sequence: "Escape"
        enabled: root.isOpen
        onActivated: Look.withTransitionPreference(() => { if (root.host) root.host.close() })
    }

    // --- premium look -----------------------------------------------------------------------
    T.AbstractButton {
        id: customTrigger
        visible: root.premiumLook
        width: root.width
        height: 26
        y: root.dropUp ? root.height - height : 0
        hoverEnabled: true
        focusPolicy: Qt.StrongFocus
        onClicked: root.toggle()
        onHoveredChanged: root.isHoveringMain = hovered

        Accessible.role: Accessible.ComboBox
        Accessible.name: qsTr("picker_accessibility_label")
        Accessible.description: root.selectionLabel

        background: Item {
            Rectangle {
                id: triggerShape
                anchors.fill: parent
                radius: 6
                color: Look.alpha(Theme.premiumGreenRaised, root.isOpaque ? 1.0 : 0.8)
                clip: true
                VisualEffectView {
                    anchors.fill: parent
                    anchors.margins: 1
                    material: VisualEffectView.Popover
                    blendingMode: VisualEffectView.WithinWindow
                    fallbackColor: Theme.windowBackground
                    opacity: root.isOpaque ? 0 : (root.isHoveringMain || root.isOpen ? 1.0 : 0.8)
                }
            }
            Rectangle {
                anchors.fill: parent
                radius: 6
                color: "transparent"
                border.width: 1
                border.color: Look.alpha(Theme.secondary, 0.15)
            }
        }

        contentItem: Item {
            implicitHeight: 26
            Text {
                id: valueText
                objectName: "pickerValue"
                anchors.left: parent.left
                anchors.leftMargin: 10
                anchors.right: chevron.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: root.selectionLabel
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: Theme.fontFamily
                font.pixelSize: 13
                color: root.colorFor ? root.colorFor(root.selection) : Theme.primary
            }
            SymbolIcon {
                id: chevron
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                symbol: root.isOpen ? "chevron.up" : "chevron.down"
                size: 10
                color: Theme.secondary
            }
        }
    }

    Rectangle {
        id: optionList
        objectName: "optionList"
        visible: root.premiumLook && (root.isOpen || opacity > 0)
        enabled: root.isOpen
        x: root.listX
        width: root.listWidth
        height: column.implicitHeight + 8
        y: root.dropUp ? root.height - 30 - height : 30
        z: 1000
        radius: 8
        color: Theme.premiumGreenRaised
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.1)
        transformOrigin: root.dropUp ? Item.Bottom : Item.Top
        opacity: root.isOpen ? 1 : 0
        scale: root.isOpen ? 1 : 0.95
        Behavior on opacity { enabled: Look.animate; Spring { response: 0.3; dampingFraction: 0.9 } }
        Behavior on scale { enabled: Look.animate; Spring { response: 0.3; dampingFraction: 0.9 } }
        layer.enabled: visible
        layer.effect: Shadow { shadowColor: Qt.rgba(0, 0, 0, 0.2); shadowRadius: 10; offsetY: 5 }

        Column {
            id: column
            x: 4
            y: 4
            width: parent.width - 8
            spacing: 2
            Repeater {
                model: root.options
                delegate: T.AbstractButton {
                    id: row
                    required property var modelData
                    required property int index
                    readonly property var option: modelData
                    readonly property bool isSelected: root.selection === option
                    readonly property bool isHovered: root.hoveredOption !== undefined && root.hoveredOption === option
                    readonly property var tint: root.tintOf(option)

                    width: column.width
                    implicitHeight: label.implicitHeight + 12
                    hoverEnabled: true
                    focusPolicy: Qt.StrongFocus
                    onClicked: root.choose(option)
                    onHoveredChanged: {
                        if (hovered)
                            root.hoveredOption = option
                        else if (root.hoveredOption === option)
                            root.hoveredOption = undefined
                    }
                    scale: isHovered ? 1.02 : 1.0
                    Behavior on scale { enabled: Look.animate; NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }

                    Accessible.role: Accessible.MenuItem
                    Accessible.name: label.text
                    Accessible.checked: isSelected

                    background: Rectangle {
                        radius: 4
                        color: row.isHovered ? Look.alpha(Theme.secondary, 0.14) : "transparent"
                        Behavior on color { enabled: Look.animate; ColorAnimation { duration: 120; easing.type: Easing.OutQuad } }
                    }
                    contentItem: Item {
                        implicitHeight: label.implicitHeight + 12
                        Text {
                            id: label
                            objectName: "optionLabel"
                            anchors.left: parent.left
                            anchors.leftMargin: 10
                            anchors.right: check.left
                            anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.labelOf(row.option)
                            elide: Text.ElideRight
                            font.family: Theme.fontFamily
                            font.pixelSize: 13
                            font.weight: row.isSelected ? Font.Medium : Font.Normal
                            color: row.tint !== undefined
                                ? (row.isSelected ? row.tint : Look.alpha(row.tint, row.isHovered ? 0.95 : 0.75))
                                : (row.isSelected ? Theme.primary : Theme.secondary)
                        }
                        SymbolIcon {
                            id: check
                            objectName: "checkmark"
                            anchors.right: parent.right
                            anchors.rightMargin: 10
                            anchors.verticalCenter: parent.verticalCenter
                            visible: row.isSelected
                            symbol: "checkmark"
                            size: 10
                            weight: Font.Bold
                            color: row.tint !== undefined ? row.tint : Theme.appGreen
                        }
                    }
                }
            }
        }
    }

    // --- other looks ------------------------------------------------------------------------
    Basic.ComboBox {
        id: nativeMenu
        visible: !root.premiumLook
        anchors.centerIn: parent
        width: root.width
        height: Math.max(26, implicitHeight)
        font.family: Theme.fontFamily
        font.pixelSize: 13
        model: root.options.map(o => root.labelOf(o))
        currentIndex: root.options.indexOf(root.selection)
        displayText: root.selectionLabel
        onActivated: (i) => root.picked(root.options[i])
        onPressedChanged: if (pressed) root.readSceneX()
        // Its pop-up list, too, is as wide as its longest entry needs, inside the window.
        Binding {
            target: nativeMenu.popup
            property: "width"
            value: Math.max(nativeMenu.width, Math.min(nativeMenu.popupFittingWidth, root.windowWidth - 2 * root.kWindowInset))
        }
        Binding {
            target: nativeMenu.popup
            property: "x"
            value: Math.max(root.kWindowInset - root.sceneX,
                Math.min(0, root.windowWidth - root.kWindowInset - root.sceneX - nativeMenu.popup.width))
        }
        // The entries' own paddings (an ItemDelegate's 12 on either side) around the widest text.
        readonly property real popupFittingWidth: {
            Strings.language
            var widest = 0
            for (var i = 0; i < root.options.length; ++i)
                widest = Math.max(widest, labelMetrics.advanceWidth(String(root.labelFor(root.options[i]))))
            return Math.ceil(widest) + 2 * 12 + 4
        }
        Accessible.name: qsTr("picker_accessibility_label")
        Accessible.description: root.selectionLabel
        // The dark appearance of the plain controls.
        palette.button: Theme.controlBackground
        palette.buttonText: Theme.primary
        palette.text: Theme.primary
        palette.window: Theme.windowBackground
        palette.windowText: Theme.primary
        palette.base: Theme.windowBackground
        palette.light: Theme.windowBackground
        palette.mid: Look.alpha(Theme.secondary, 0.3)
        palette.dark: Theme.secondary
        palette.highlight: Theme.appGreen
        palette.highlightedText: "white"
    }
}
