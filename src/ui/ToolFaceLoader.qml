import QtQuick
import Sorvana.Core
import Sorvana.Ui

// The screen of a tool that shows either its intro or its tool face, made anew at each switch:
// with transitions on, the face that comes in fades up from nothing and grows from 98 %.
//   ToolFaceLoader { anchors.fill: parent; showingIntro: view.showingIntro; intro: introFace; tool: toolFace }
Loader {
    id: root
    property bool showingIntro: true
    property Component intro: null
    property Component tool: null
    // Above nought, the growth overshoots by that much before it settles.
    property real overshoot: 0
    // Above nought, the face comes in with this spring (response in seconds, damping fraction)
    // in place of the short eased growth.
    property real springResponse: 0
    property real springDamping: 1

    // The first face is made once every input of the screen is bound, and each switch on the
    // next turn: a face that comes in does work of its own as it is made (a scan, a load), which
    // changes what decides the face, and that must not happen inside the change that asked for it.
    property bool made: false
    function follow() {
        const face = showingIntro ? intro : tool
        if (sourceComponent !== face)
            sourceComponent = face
    }
    Component.onCompleted: { made = true; follow() }
    onShowingIntroChanged: if (made) Qt.callLater(follow)
    onIntroChanged: if (made) Qt.callLater(follow)
    onToolChanged: if (made) Qt.callLater(follow)
    onLoaded: {
        if (!Look.transitions)
            return
        item.opacity = 0
        item.scale = 0.98
        faceIn.target = item
        faceIn.restart()
    }

    ParallelAnimation {
        id: faceIn
        property Item target: null
        NumberAnimation { target: faceIn.target; property: "opacity"; to: 1; duration: root.springResponse > 0 ? spring.duration : 350; easing.type: Easing.OutCubic }
        NumberAnimation { target: faceIn.target; property: "scale"; to: 1; duration: root.springResponse > 0 ? spring.duration : 350
            easing.type: root.springResponse > 0 ? (root.springDamping >= 1 ? Easing.OutCubic : Easing.OutBack)
                                                 : root.overshoot > 0 ? Easing.OutBack : Easing.OutCubic
            easing.overshoot: root.springResponse > 0 ? spring.overshootOf(root.springDamping) : root.overshoot }
    }
    // The spring's length and swing, as the look plays springs.
    Spring {
        id: spring
        response: root.springResponse > 0 ? root.springResponse : 0.3
        dampingFraction: root.springDamping
    }
}
