import QtQuick
import Sorvana.Core
import Sorvana.Ui

// The frame of a tool screen that shows its intro until the tool is started: the screen's
// background (the premium look's detail background in the tool's green, a plain window colour in
// the others), the intro while `showsIntro`, made only then, and otherwise the tool face, which is
// what the frame holds.
//   ToolScreenFrame { anchors.fill: parent; showsIntro: view.showsIntro; intro: ToolIntroView { … }
//                     ToolHeaderColumn { … } … }
Item {
    id: root
    property bool showsIntro: true
    property Component intro: null
    property color backgroundGreen: Theme.appGreen
    readonly property bool premium: Look.premium
    default property alias tool: toolFace.data

    ZirezuvDetailBackground { anchors.fill: parent; visible: root.premium; appGreen: root.backgroundGreen }
    Rectangle { anchors.fill: parent; visible: !root.premium; color: Theme.windowBackground }

    Loader {
        anchors.fill: parent
        active: root.showsIntro
        sourceComponent: root.intro
    }

    Item {
        id: toolFace
        anchors.fill: parent
        visible: !root.showsIntro
    }
}
