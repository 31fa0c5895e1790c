import QtQuick

// The picture of the user's kind of machine in its health state, drawn here: a laptop
// ("macbook"), an all-in-one ("imac") or a small box ("macmini"); a clean one shows a bright
// screen, a dirty one a dim screen with dust on it, an unknown one a blank screen.
Item {
    id: root
    property string family: "macbook"
    property string stateWord: "unknown"
    implicitWidth: 400
    implicitHeight: 300

    readonly property color body: Qt.rgba(0.74, 0.77, 0.80, 1)
    readonly property color bodyDark: Qt.rgba(0.45, 0.48, 0.52, 1)
    readonly property color screenTop: stateWord === "clean" ? Qt.rgba(0.18, 0.72, 0.36, 1)
        : stateWord === "dirty" ? Qt.rgba(0.42, 0.38, 0.30, 1) : Qt.rgba(0.20, 0.23, 0.26, 1)
    readonly property color screenBottom: stateWord === "clean" ? Qt.rgba(0.05, 0.30, 0.16, 1)
        : stateWord === "dirty" ? Qt.rgba(0.22, 0.19, 0.14, 1) : Qt.rgba(0.10, 0.12, 0.14, 1)

    // The screen: shared by the laptop and the all-in-one.
    component Screen: Rectangle {
        radius: 8
        color: "#15181b"
        border.color: root.bodyDark
        border.width: 2
        Rectangle {
            anchors.fill: parent
            anchors.margins: 10
            radius: 4
            gradient: Gradient {
                GradientStop { position: 0; color: root.screenTop }
                GradientStop { position: 1; color: root.screenBottom }
            }
            // A clean screen carries a check, a dirty one its dust.
            Text {
                anchors.centerIn: parent
                visible: root.stateWord === "clean"
                text: "\u2713"
                color: Qt.rgba(1, 1, 1, 0.85)
                font.pixelSize: parent.height * 0.45
                font.bold: true
            }
            Repeater {
                model: root.stateWord === "dirty" ? 9 : 0
                delegate: Rectangle {
                    required property int index
                    readonly property real s: 8 + (index * 37 % 5) * 4
                    width: s
                    height: s * 0.8
                    radius: s / 2
                    x: (index * 53 % 97) / 97 * (parent.width - s)
                    y: (index * 71 % 89) / 89 * (parent.height - s)
                    color: Qt.rgba(0.55, 0.45, 0.30, 0.55)
                }
            }
        }
    }

    // Laptop.
    Item {
        visible: root.family !== "imac" && root.family !== "macmini"
        anchors.fill: parent
        Screen {
            x: parent.width * 0.16
            y: parent.height * 0.10
            width: parent.width * 0.68
            height: parent.height * 0.62
        }
        Rectangle {
            x: parent.width * 0.06
            y: parent.height * 0.72
            width: parent.width * 0.88
            height: parent.height * 0.06
            radius: height / 2
            gradient: Gradient {
                GradientStop { position: 0; color: root.body }
                GradientStop { position: 1; color: root.bodyDark }
            }
        }
        Rectangle {
            x: parent.width * 0.42
            y: parent.height * 0.72
            width: parent.width * 0.16
            height: parent.height * 0.02
            radius: height / 2
            color: root.bodyDark
        }
    }
    // All-in-one.
    Item {
        visible: root.family === "imac"
        anchors.fill: parent
        Screen {
            x: parent.width * 0.14
            y: parent.height * 0.04
            width: parent.width * 0.72
            height: parent.height * 0.60
        }
        Rectangle {
            x: parent.width * 0.14
            y: parent.height * 0.62
            width: parent.width * 0.72
            height: parent.height * 0.08
            radius: 6
            color: root.body
        }
        Rectangle {
            x: parent.width * 0.44
            y: parent.height * 0.70
            width: parent.width * 0.12
            height: parent.height * 0.14
            color: root.bodyDark
        }
        Rectangle {
            x: parent.width * 0.36
            y: parent.height * 0.84
            width: parent.width * 0.28
            height: parent.height * 0.03
            radius: height / 2
            color: root.body
        }
    }
    // Small box.
    Item {
        visible: root.family === "macmini"
        anchors.fill: parent
        Rectangle {
            x: parent.width * 0.18
            y: parent.height * 0.48
            width: parent.width * 0.64
            height: parent.height * 0.20
            radius: 14
            gradient: Gradient {
                GradientStop { position: 0; color: root.body }
                GradientStop { position: 1; color: root.bodyDark }
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                anchors.right: parent.right
                anchors.rightMargin: 20
                width: 8
                height: 8
                radius: 4
                color: root.screenTop
            }
        }
    }
}
