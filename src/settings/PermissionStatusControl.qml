import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui

// The control of a permission row, as the checklist decides it: a small spinner while unknown,
// the green check when granted, the orange "authorize" button, or the "open settings" button.
Item {
    id: control
    property string control: "spinner"
    property real checkSize: 16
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
        visible: control.current === check
        symbol: "checkmark.circle.fill"
        size: control.checkSize
        color: Qt.rgba(0.12, 0.65, 0.25, 1)
    }
    ModernButton {
        id: authorizeButton
        objectName: "permissionAuthorize"
        visible: control.current === authorizeButton
        text: qsTr("perm_authorize")
        color: Theme.orange
        onClicked: control.authorize()
    }
    ModernButton {
        id: settingsButton
        objectName: "permissionOpenSettings"
        visible: control.current === settingsButton
        text: qsTr("perm_open_settings")
        color: Theme.secondary
        onClicked: control.openSettings()
    }
}
