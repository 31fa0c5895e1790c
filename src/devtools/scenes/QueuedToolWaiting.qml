import QtQuick
import Sorvana.Core
import Sorvana.Ui

// The waiting card with both buttons and a running tool's title, and without a title and with
// only the remove button.
Item {
    width: 1200
    height: 420
    property string activeTitle: "Large Files"
    ZirezuvDetailBackground { anchors.fill: parent }
    QueuedToolWaitingView {
        x: 0; y: 0; width: 600; height: 420
        item: "caches"
        activeTitle: parent.activeTitle
        startNowAction: function () {}
        cancelAction: function () {}
    }
    QueuedToolWaitingView {
        x: 600; y: 0; width: 600; height: 420
        item: "caches"
        activeTitle: ""
        cancelAction: function () {}
    }
}
