import QtQuick
import Sorvana.Ui

// A thin vertical line, brightest in the middle, with a soft green glow; it takes no input.
Item {
    id: root
    property color edgeGreen: Qt.rgba(0.02, 0.18, 0.08, 1)
    property color appGreen: Qt.rgba(0.12, 0.65, 0.25, 1)
    implicitWidth: 1
    enabled: false

    Rectangle {
        id: line
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.rgba(root.edgeGreen.r, root.edgeGreen.g, root.edgeGreen.b, 0.34) }
            GradientStop { position: 0.25; color: Qt.rgba(root.appGreen.r, root.appGreen.g, root.appGreen.b, 0.42) }
            GradientStop { position: 0.5; color: Qt.rgba(root.appGreen.r, root.appGreen.g, root.appGreen.b, 0.62) }
            GradientStop { position: 0.75; color: Qt.rgba(root.appGreen.r, root.appGreen.g, root.appGreen.b, 0.42) }
            GradientStop { position: 1.0; color: Qt.rgba(root.edgeGreen.r, root.edgeGreen.g, root.edgeGreen.b, 0.34) }
        }
    }
    // The glow is drawn only where the renderer draws shader effects; the software renderer
    // shows the line alone.
    DocumentLoader {
        anchors.fill: parent
        anchors.margins: -4
        shown: root.GraphicsInfo.api !== GraphicsInfo.Unknown && root.GraphicsInfo.api !== GraphicsInfo.Software
        document: "qrc:/Sorvana/Dashboard/PremiumVerticalDividerGlow.qml"
        properties: ({ glowColor: Qt.rgba(root.appGreen.r, root.appGreen.g, root.appGreen.b, 0.16) })
    }
}
