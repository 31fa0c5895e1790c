import QtQuick
import Sorvana.Ui
import Sorvana.Tools.Shredder

// The report card of the last run.
Item {
    property Item screen: null // the ShredderView (a component in its own file does not see its ids)
    id: card
    property var report
    readonly property var failures: report ? report.failedItems : []
    implicitWidth: Math.min(520, cardColumn.implicitWidth + 24)
    implicitHeight: cardColumn.implicitHeight + 24
    Rectangle {
        anchors.fill: parent
        radius: 8
        color: screen.premium ? Look.alpha(screen.raisedSurface, 0.92) : Look.alpha(Theme.primary, 0.05)
    }
    Column {
        id: cardColumn
        anchors.centerIn: parent
        width: Math.min(implicitWidth, 496)
        spacing: 4
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("shredder_final_report")
            font.family: Theme.fontFamily
            font.pixelSize: Theme.headlineSize
            font.weight: Font.DemiBold
            color: Theme.primary
        }
        Text {
            objectName: "reportSummary"
            anchors.horizontalCenter: parent.horizontalCenter
            // What was destroyed, as the sheet of the same run counts it: a file left for its
            // other names is told on the line below, not among the destroyed.
            text: card.report ? ShredderText.reportSummary(card.report.destroyedCount, card.report.bytesDestroyed) : ""
            font.family: Theme.fontFamily
            font.pixelSize: Theme.subheadlineSize
            color: Theme.secondary
        }
        Text {
            objectName: "hardLinkReportLine"
            width: Math.min(implicitWidth, 496)
            anchors.horizontalCenter: parent.horizontalCenter
            visible: text.length > 0
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: card.report ? ShredderText.reportHardLinksLine(card.report.keptLinkedCount) : ""
            font.family: Theme.fontFamily
            font.pixelSize: Theme.captionSize
            color: Theme.orange
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: card.failures.length > 0
            text: ShredderText.reportFailureHeadline(card.failures.length)
            font.family: Theme.fontFamily
            font.pixelSize: Theme.captionSize
            color: Theme.orange
        }
        Repeater {
            model: ShredderText.listedFailures(card.failures)
            Text {
                required property string modelData
                width: Math.min(implicitWidth, 496)
                anchors.horizontalCenter: parent.horizontalCenter
                text: modelData
                elide: Text.ElideMiddle
                font.family: Theme.fontFamily
                font.pixelSize: Theme.captionSize - 1
                color: Look.alpha(Theme.orange, 0.9)
            }
        }
    }
}
