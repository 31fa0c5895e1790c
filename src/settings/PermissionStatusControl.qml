import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui

// The control of a permission row, as the checklist decides it: a small spinner while unknown,
// the check when granted, the orange "authorize" button, or the "open settings" button.
Item {
    id: control
    property string control: "spinner"
    property real checkSize: 16
    // The check's colour: the accent the screen draws with.
    property color checkColor: Qt.rgba(0.12, 0.65, 0.25, 1)
    // The check grows in when a permission turns granted and shrinks away when it no longer is.
    property bool scalesCheck: false
    // Whether Return presses the buttons while they have the focus (not where Return belongs to
    // the screen's default button).
    property bool pressedByReturn: true
    signal authorize()
    signal openSettings()

    implicitWidth: current.implicitWidth
    implicitHeight: current.implicitHeight
    width: implicitWidth
    height: implicitHeight
    readonly property Item current: control.control === "granted" ? check
        : control.control === "authorize" ? authorizeButton
        : control.control === "openSettings" ? settingsButton : spinner

    Basic.BusyIndicator {
        id: spinner
        objectName: "permissionSpinner"
        visible: control.current === spinner
        running: visible
        implicitWidth: 20
        implicitHeight: 20
    }
    SymbolIcon {
        id: check
        objectName: "permissionGranted"
        readonly property bool shown: control.current === check
        visible: shown || (control.scalesCheck && scale > 0)
        symbol: "checkmark.circle.fill"
        size: control.checkSize
        color: control.checkColor
        scale: shown || !control.scalesCheck ? 1 : 0
        Behavior on scale {
            enabled: control.scalesCheck
            NumberAnimation { duration: 350; easing.type: Easing.InOutQuad }
        }
    }
    ModernButton {
        id: authorizeButton
        objectName: "permissionAuthorize"
        visible: control.current === authorizeButton
        text: qsTr("perm_authorize")
        color: Theme.orange
        KeyboardFocus.pressedByReturn: control.pressedByReturn
        onClicked: control.authorize()
    }
    ModernButton {
        id: settingsButton
        objectName: "permissionOpenSettings"
        visible: control.current === settingsButton
        text: qsTr("perm_open_settings")
        color: Theme.secondary
        KeyboardFocus.pressedByReturn: control.pressedByReturn
        onClicked: control.openSettings()
    }
}
