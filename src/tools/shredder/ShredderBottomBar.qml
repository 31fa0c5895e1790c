import QtQuick
import QtQuick.Layouts
import Sorvana.Ui
import Sorvana.Tools.Shredder

Item {
    id: bar
    property Item screen: null // the ShredderView (a component in its own file does not see its ids)
    implicitHeight: barRow.implicitHeight + 32
    Rectangle {
        anchors.fill: parent
        color: screen.premium ? Look.alpha(screen.deepSurface, 0.92) : Look.alpha(Theme.windowBackground, 0.82)
    }
    Rectangle {
        width: parent.width
        height: 1
        color: screen.premium ? Look.alpha(screen.appGreen, 0.2) : Qt.rgba(0.56, 0.56, 0.58, 0.2)
    }
    RowLayout {
        id: barRow
        anchors.fill: parent
        anchors.leftMargin: 30
        anchors.rightMargin: 30
        anchors.topMargin: 16
        anchors.bottomMargin: 16
        spacing: 16
        RowLayout {
            spacing: 12
            Layout.fillWidth: true
            PremiumPicker {
                objectName: "levelPicker"
                pickerId: "shred_level"
                host: bar.screen ? bar.screen.dropdownHost : null
                selection: screen.securityLevel
                options: [1, 3, 7]
                labelFor: (level) => ShredderText.levelName(level)
                appVisual: bar.screen ? bar.screen.appVisual : "premium"
                width: Math.max(190, fittingWidth)
                Layout.preferredWidth: 190
                dropUp: true
                verticalPadding: 6
                isOpaque: true
                onPicked: (option) => screen.securityLevel = option
            }
            // What overwriting cannot promise, said beside every run: the storage under a chosen
            // item is not always known (a disk behind a mapper or a network), so it is never left out.
            Text {
                objectName: "storageNote"
                Layout.fillWidth: true
                text: qsTr("shredder_storage_limitation")
                wrapMode: Text.WordWrap
                font.family: Theme.fontFamily
                font.pixelSize: Theme.captionSize
                color: Theme.secondary
            }
        }
        ShredderDestroyButton { screen: bar.screen }
    }
}
