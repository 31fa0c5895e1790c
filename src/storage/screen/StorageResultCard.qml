import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Sorvana.Ui
import Sorvana.Storage

// The storage screen's result log, with its copy button.
StorageCard {
    id: part
    readonly property StorageScreenState screen: view ? view.screen : null
    objectName: "resultCard"
    spacing: 12
    RowLayout {
        Layout.fillWidth: true
        StorageCardHeader { view: part.view; icon: "terminal"; title: qsTr("storage_result") }
        Item { Layout.fillWidth: true }
        Rectangle {
            objectName: "copyLogsButton"
            implicitWidth: 34
            implicitHeight: 30
            radius: 8
            color: view.premium ? Look.alpha(view.surfaceLight, 0.98) : Look.alpha(Theme.secondary, 0.12)
            SymbolIcon { anchors.centerIn: parent; symbol: "doc.on.doc"; size: 14; weight: Font.DemiBold; color: view.appGreen }
            HoverHandler { id: copyHover; cursorShape: Qt.PointingHandCursor }
            PressArea { anchors.fill: parent; onClicked: screen.copyResultLogs() }
            Basic.ToolTip.visible: copyHover.hovered
            Basic.ToolTip.delay: 800
            Basic.ToolTip.text: qsTr("storage_copy_logs_help")
        }
    }
    Flickable {
        Layout.fillWidth: true
        implicitHeight: Math.min(160, resultLog.implicitHeight)
        contentHeight: resultLog.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Basic.ScrollBar.vertical: Basic.ScrollBar { policy: Basic.ScrollBar.AsNeeded }
        Text {
            id: resultLog
            objectName: "resultText"
            width: parent.width
            text: screen.resultText
            color: Theme.primary
            font.family: "monospace"
            font.pixelSize: Theme.captionSize
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
    }
}
