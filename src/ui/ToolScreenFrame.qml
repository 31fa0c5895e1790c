import QtQuick
import Sorvana.Core
import Sorvana.Ui

// The frame of a tool screen that shows its intro until the tool is started: the screen's
// background (the premium look's detail background in the tool's green, a plain window colour in
// the others), the intro while `showsIntro`, made only then, and otherwise the tool face, which is
// what the frame holds. With `crossFades`, and transitions on, the face that leaves fades out and
// shrinks to 98 % while the other fades in and grows from 98 %, on a soft spring; the leaving face
// takes no input meanwhile.
//   ToolScreenFrame { anchors.fill: parent; showsIntro: view.showsIntro; intro: ToolIntroView { … }
//                     ToolHeaderColumn { … } … }
Item {
    id: root
    property bool showsIntro: true
    property Component intro: null
    property color backgroundGreen: Theme.appGreen
    property bool crossFades: false
    readonly property bool premium: Look.premium
    readonly property bool fades: crossFades && Look.animate
    default property alias tool: toolFace.data

    ZirezuvDetailBackground { anchors.fill: parent; visible: root.premium; appGreen: root.backgroundGreen }
    Rectangle { anchors.fill: parent; visible: !root.premium; color: Theme.windowBackground }

    Loader {
        id: introFace
        anchors.fill: parent
        // Kept while it fades out.
        active: root.showsIntro || opacity > 0
        enabled: root.showsIntro
        sourceComponent: root.intro
        opacity: root.showsIntro ? 1 : 0
        scale: root.showsIntro ? 1 : 0.98
        Behavior on opacity { enabled: root.fades; Spring { response: 1.0; dampingFraction: 0.88 } }
        Behavior on scale { enabled: root.fades; Spring { response: 1.0; dampingFraction: 0.88 } }
    }

    Item {
        id: toolFace
        anchors.fill: parent
        visible: !root.showsIntro || opacity > 0
        enabled: !root.showsIntro
        opacity: root.showsIntro ? 0 : 1
        scale: root.showsIntro ? 0.98 : 1
        Behavior on opacity { enabled: root.fades; Spring { response: 1.0; dampingFraction: 0.88 } }
        Behavior on scale { enabled: root.fades; Spring { response: 1.0; dampingFraction: 0.88 } }
    }
}
