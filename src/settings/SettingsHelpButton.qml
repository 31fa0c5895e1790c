import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Templates as T
import Sorvana.Ui

// The small question mark beside a setting: its tooltip is the explanation; a click opens (and a
// second click closes) a popover below it with the title and the explanation, 280 points wide.
T.AbstractButton {
    id: help
    objectName: "settingsHelpButton"
    property string title
    property string description
    readonly property bool isHovered: hovered
    property bool isShowingPopover: false

    implicitWidth: 18
    implicitHeight: 18
    hoverEnabled: true
    onClicked: isShowingPopover = !isShowingPopover
    Accessible.name: title
    Accessible.description: description

    contentItem: SymbolIcon {
        symbol: "questionmark.circle"
        size: 13
        weight: Font.Medium
        color: help.isHovered ? Theme.appGreen : Theme.secondary
        scale: help.isHovered && Look.transitions ? 1.18 : 1.0
        Behavior on scale { enabled: Look.transitions; Spring { response: 0.22; dampingFraction: 0.8 } }
        Behavior on color { enabled: Look.transitions; ColorAnimation { duration: 150 } }
    }

    Basic.ToolTip.visible: hovered && !isShowingPopover && description !== ""
    Basic.ToolTip.text: description
    Basic.ToolTip.delay: 600

    Basic.Popup {
        id: popover
        objectName: "helpPopover"
        margins: Theme.popoverMargin
        focus: true // takes Escape while it shows
        visible: help.isShowingPopover
        y: help.height + 6
        x: (help.width - width) / 2
        width: 280
        padding: 14
        onClosed: help.isShowingPopover = false
        closePolicy: Basic.Popup.CloseOnEscape | Basic.Popup.CloseOnPressOutsideParent
        background: Rectangle {
            radius: 10
            color: Theme.premiumGreenRaised
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.1)
        }
        contentItem: Column {
            spacing: 8
            Row {
                spacing: 8
                SymbolIcon { symbol: "info.circle.fill"; size: 13; color: Theme.appGreen; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    text: help.title
                    width: 280 - 28 - 21
                    wrapMode: Text.WordWrap
                    color: Theme.primary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.headlineSize
                    font.weight: Font.DemiBold
                }
            }
            Text {
                text: help.description
                width: 280 - 28
                wrapMode: Text.WordWrap
                color: Theme.secondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.subheadlineSize
            }
        }
    }
}
