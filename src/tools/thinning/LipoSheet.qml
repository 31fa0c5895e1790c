import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Templates as T
import Sorvana.Ui

// A centred modal card; `wanted` opens and closes it, `dismissed` tells the controller it has
// finished closing, however it was closed. The card holds the focus as it opens and keeps Tab
// among its controls; no button is the default (the thinning sheets give no key that confirms),
// and Escape cancels.
Basic.Popup {
    id: sheet
    property Item screen: null
    property bool wanted: false
    property real sheetWidth: 480
    signal dismissed()
    anchors.centerIn: parent
    width: sheetWidth
    modal: true
    focus: true
    padding: 24
    closePolicy: Basic.Popup.CloseOnEscape
    onWantedChanged: wanted ? open() : close()
    Component.onCompleted: if (wanted) open()
    // A change of `wanted` while the sheet was still coming in or going out is applied once
    // that transition has ended.
    onOpened: if (!wanted) close()
    onClosed: { dismissed(); if (wanted) open() }
    background: Rectangle { radius: 14; color: screen.premium ? screen.base : Theme.windowBackground; border.width: 1; border.color: Look.alpha(screen.appGreen, 0.2) }
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Look.animate ? 160 : 0 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: Look.animate ? 120 : 0 } }
    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.45) }
}
