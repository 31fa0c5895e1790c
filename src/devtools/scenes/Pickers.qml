import QtQuick
import Sorvana.Ui

// Pickers of one host: A open below with a selection, B (drop-up, opaque, tinted) closed, C with a
// selection not among its options, D in the system look.
Item {
    id: scene
    width: 760
    height: 420
    property string sortValue: "Size"
    property int levelValue: 2
    property var openId: "a"
    ZirezuvDetailBackground { id: bg; anchors.fill: parent }
    DropdownHost { id: host; openDropdown: scene.openId }
    PremiumPicker {
        x: 30; y: 30; width: 180
        pickerId: "a"; host: host
        options: ["Name", "Size", "Date Modified", "Kind"]
        selection: scene.sortValue
        onPicked: (o) => scene.sortValue = o
    }
    PremiumPicker {
        x: 240; y: 340; width: 180
        pickerId: "b"; host: host; dropUp: true; isOpaque: true
        options: [1, 2, 3]
        labelFor: (o) => "Level " + o
        colorFor: (o) => o === 3 ? "#ff453a" : (o === 2 ? "#ff9f0a" : "#1fa640")
        selection: scene.levelValue
    }
    PremiumPicker {
        x: 450; y: 30; width: 180
        pickerId: "c"; host: host
        options: ["One", "Two"]
        selection: "Elsewhere"
    }
    PremiumPicker {
        x: 450; y: 120; width: 180
        pickerId: "d"; host: host; appVisual: "system"
        options: ["One", "Two"]
        selection: "Two"
    }
}
