import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui
import Sorvana.Monitor

// The machine information: a header with the machine's name, system, computer and user, then a
// card of the machine's facts and one of its battery. The serial stays masked until its row is
// clicked. The screen owns its manager; creating it starts a refresh.
Item {
    id: view

    property QtObject manager: MachineInfoManager {}
    // The main window's state (its scan queue), given by the detail pane when the screen is made.
    property QtObject windowState: null
    readonly property var info: manager ? manager.machineInfo : ({})
    property bool isSerialNumberHidden: true
    property bool isVisible: false

    readonly property bool premium: AppSettings.appVisual.value === "premium"
    readonly property bool transitions: AppSettings.enableTransitions.value === true
    readonly property color accentColor: Theme.managerEdition ? Qt.rgba(0.12, 0.55, 0.68, 1) : Qt.rgba(0.12, 0.65, 0.25, 1)

    Component.onCompleted: appear()
    onVisibleChanged: visible ? appear() : (isVisible = false)
    function appear() {
        isVisible = false
        appearTimer.interval = transitions ? 80 : 0
        appearTimer.restart()
    }
    Timer { id: appearTimer; onTriggered: view.isVisible = true }

    function value(key) { return info && info[key] !== undefined ? info[key] : "--" }

    // The detail area's backdrop in the premium look, the window's own otherwise, as every other
    // screen draws it: without one the detail pane's flat accent showed through, and the green
    // header symbol vanished on it.
    ZirezuvDetailBackground { objectName: "detailBackground"; anchors.fill: parent; appGreen: view.accentColor; visible: view.premium }
    Rectangle { anchors.fill: parent; color: Theme.windowBackground; visible: !view.premium }

    Column {
        id: header
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.topMargin: 22
        anchors.leftMargin: 30
        anchors.rightMargin: 30
        spacing: 16
        opacity: view.isVisible ? 1 : 0
        transform: Translate { y: view.isVisible ? 0 : 20; Behavior on y { enabled: view.transitions; NumberAnimation { duration: 500; easing.type: Easing.OutCubic } } }
        Behavior on opacity { enabled: view.transitions; NumberAnimation { duration: 500; easing.type: Easing.OutCubic } }

        Row {
            width: parent.width
            spacing: 16
            SymbolIcon {
                id: machineSymbol
                anchors.verticalCenter: parent.verticalCenter
                symbol: "desktopcomputer"
                size: 48
                color: view.accentColor
                layer.enabled: view.premium
                layer.effect: PremiumGlow { glowColor: view.accentColor; active: view.premium; glowRadius: 13; glowOpacity: 0.5 }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                width: parent.width - machineSymbol.width - userColumn.width - picture.width - 3 * 16 - 8
                Text {
                    width: parent.width
                    text: view.value("marketingName")
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.largeTitleSize
                    font.bold: true
                    color: Theme.primary
                    elide: Text.ElideRight
                }
                Text {
                    width: parent.width
                    text: view.value("osVersion")
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.subheadlineSize + 1
                    color: Theme.secondary
                    elide: Text.ElideRight
                }
            }
            Column {
                id: userColumn
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                Text {
                    anchors.right: parent.right
                    text: view.manager ? view.manager.computerName : ""
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.headlineSize
                    font.bold: true
                    color: Theme.primary
                }
                Text {
                    anchors.right: parent.right
                    text: view.manager ? view.manager.userName : ""
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.subheadlineSize + 1
                    color: Theme.secondary
                }
            }
            Item {
                id: picture
                width: 48 + 8
                height: 48
                anchors.verticalCenter: parent.verticalCenter
                readonly property string source: view.manager ? view.manager.userPicture : ""
                Image {
                    id: face
                    x: 8
                    width: 48
                    height: 48
                    visible: picture.source !== "" && face.status === Image.Ready
                    source: picture.source
                    fillMode: Image.PreserveAspectCrop
                    sourceSize: Qt.size(96, 96)
                    layer.enabled: true
                    layer.effect: RoundedMask { cornerRadius: 24 }
                }
                Rectangle {
                    x: 8
                    width: 48
                    height: 48
                    radius: 24
                    color: "transparent"
                    border.width: 1
                    border.color: Look.alpha(Theme.secondary, 0.2)
                    visible: picture.source !== "" && face.status === Image.Ready
                }
                SymbolIcon {
                    x: 8
                    width: 48
                    height: 48
                    visible: !(picture.source !== "" && face.status === Image.Ready)
                    symbol: "person.crop.circle.fill"
                    size: 42
                    color: Look.alpha(Theme.secondary, 0.5)
                }
            }
        }

        // The separator: an accent gradient in the glass look, a plain divider otherwise.
        ToolHeaderDivider { width: parent.width; accent: view.accentColor; plainColor: Look.alpha(Theme.secondary, 0.55) }
    }

    Flickable {
        id: scroller
        anchors.top: header.bottom
        anchors.topMargin: 16
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: cards.height + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Basic.ScrollBar.vertical: Basic.ScrollBar { policy: Basic.ScrollBar.AsNeeded }
        layer.enabled: true
        layer.effect: EdgeFadeMask { fadeTop: true; fadeBottom: true }
        opacity: view.isVisible ? 1 : 0
        Behavior on opacity { enabled: view.transitions; SequentialAnimation { PauseAnimation { duration: 150 } NumberAnimation { duration: 500; easing.type: Easing.OutCubic } } }

        Column {
            id: cards
            x: 16
            y: 16
            width: scroller.width - 32
            spacing: 16
            transform: Translate { y: view.isVisible ? 0 : 20; Behavior on y { enabled: view.transitions; SequentialAnimation { PauseAnimation { duration: 150 } NumberAnimation { duration: 500; easing.type: Easing.OutCubic } } } }

            MachineInfoCard {
                width: parent.width
                premium: view.premium
                accentColor: view.accentColor
                title: qsTr("myMachine")
                symbol: "desktopcomputer"
                rows: [
                    { label: qsTr("processor"), value: view.value("processor") },
                    { label: qsTr("memory"), value: view.value("memory") },
                    { label: qsTr("graphics"), value: view.value("graphics") },
                    { label: qsTr("disks"), value: view.value("disks") },
                    { label: qsTr("display"), value: view.value("display") },
                    { label: qsTr("modelIdentifier"), value: view.value("modelIdentifier") },
                    { label: qsTr("productionYear"), value: view.value("productionYear") },
                    { label: qsTr("serialNumber"), value: view.manager ? view.manager.maskSerial(view.value("serialNumber"), view.isSerialNumberHidden) : "--", serial: true },
                    { label: qsTr("uptime"), value: view.value("uptime") }
                ]
                onRowClicked: (row) => { if (row.serial) view.isSerialNumberHidden = !view.isSerialNumberHidden }
            }
            MachineInfoCard {
                width: parent.width
                premium: view.premium
                accentColor: view.accentColor
                title: qsTr("system_monitor_battery")
                symbol: "battery.100"
                rows: [
                    { label: qsTr("cycles"), value: view.value("batteryCycleCount") },
                    { label: qsTr("health"), value: view.value("batteryHealth") },
                    { label: qsTr("maximum_capacity"), value: view.value("batteryMaximumCapacity") },
                    { label: qsTr("wear"), value: view.value("batteryWear") }
                ]
            }
        }
    }
}
