import QtQuick
import Sorvana.Core
import Sorvana.Ui
import Sorvana.Settings

// The permission setup ("1-Minute Setup") that the main window lays over its content when a scan
// was asked for and a permission is missing: each visible permission with its state and action,
// how many are granted, and Finish, which always hands back `custom` (`complete("custom")`).
Item {
    id: setup
    objectName: "permissionSetupView"

    property QtObject manager: PermissionSetupManager
    signal complete(string scanType)

    readonly property color accentColor: AppSettings.appAccentColor.value === "AppGreen" ? Qt.rgba(0.12, 0.65, 0.25, 1) : Theme.accent
    readonly property bool premium: Look.premium
    property bool isHoveringNext: false

    // The column is 560 wide with 32 of padding on every side, centred in whatever the host gives.
    implicitWidth: 560 + 64
    implicitHeight: column.implicitHeight + 64

    ZirezuvDetailBackground {
        anchors.fill: parent
        visible: setup.premium
        appGreen: Qt.rgba(0.12, 0.65, 0.25, 1)
    }
    Rectangle { anchors.fill: parent; visible: !setup.premium; color: Theme.windowBackground }

    Column {
        id: column
        x: (setup.width - width) / 2
        y: 32
        width: 560
        spacing: 24

        Column {
            width: parent.width
            spacing: 8
            bottomPadding: 8
            SymbolIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                symbol: "shield.checkerboard"
                size: 48
                color: setup.accentColor
                layer.enabled: setup.premium
                layer.effect: PremiumGlow { glowColor: setup.accentColor; active: setup.premium; glowRadius: 15; glowOpacity: 0.45 }
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("perm_setup_title")
                color: Theme.primary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.titleSize
                font.bold: true
            }
            Text {
                x: 20
                width: parent.width - 40
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: qsTr("perm_setup_subtitle")
                color: Theme.secondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.bodySize
            }
        }

        Column {
            width: parent.width
            spacing: 12
            Repeater {
                model: setup.manager ? setup.manager.visiblePermissions : []
                delegate: PermissionRow {
                    required property var modelData
                    width: column.width
                    item: modelData
                    appGreen: setup.accentColor
                    onRequest: setup.manager.request(modelData.id)
                    onOpenSettings: setup.manager.openPermissionSettings(modelData.id)
                }
            }
        }

        Column {
            width: parent.width
            spacing: 16
            topPadding: 8
            Text {
                objectName: "permissionProgress"
                anchors.horizontalCenter: parent.horizontalCenter
                // Our formatter, so a translation may put the two numbers in its own order.
                text: Strings.format(qsTr("perm_setup_progress"), [setup.manager ? setup.manager.grantedCount : 0,
                                                                   setup.manager ? setup.manager.visibleCount : 0])
                color: Theme.secondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.subheadlineSize
            }
            Rectangle {
                id: finish
                objectName: "permissionFinish"
                width: parent.width
                height: finishLabel.implicitHeight + 24
                radius: 10
                color: setup.accentColor
                scale: setup.isHoveringNext ? 1.02 : 1.0
                Behavior on scale { Spring { response: 0.3; dampingFraction: 0.7 } }
                layer.enabled: setup.premium
                layer.effect: PremiumGlow { glowColor: setup.accentColor; active: setup.premium; glowRadius: 10; glowOpacity: 0.45 }
                Text {
                    id: finishLabel
                    anchors.centerIn: parent
                    text: qsTr("perm_setup_next")
                    color: "white"
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.headlineSize
                    font.weight: Font.DemiBold
                }
                HoverHandler { onHoveredChanged: setup.isHoveringNext = hovered; cursorShape: Qt.PointingHandCursor }
                PressArea { id: finishPress; objectName: "permissionFinishPress"; anchors.fill: parent; onClicked: setup.complete("custom") }
                Accessible.role: Accessible.Button
                Accessible.name: finishLabel.text
            }
        }
    }
    // Next is the default: the layer the window shows the set-up on presses it on Return,
    // whatever of the set-up has the focus (a row's Authorize included, which Space presses). The
    // screen takes the keyboard focus from whatever held it under it, and its own keys do the same
    // where it is shown without that layer.
    readonly property Item defaultControl: finishPress
    focus: true
    Component.onCompleted: forceActiveFocus()
    Keys.onReturnPressed: setup.complete("custom")
    Keys.onEnterPressed: setup.complete("custom")

    component PermissionRow: Item {
        id: row
        property var item
        property color appGreen
        signal request()
        signal openSettings()
        readonly property bool granted: item.status === "granted"
        readonly property bool isHovering: hover.hovered
        implicitHeight: Math.max(texts.implicitHeight, 32) + 32
        height: implicitHeight
        scale: isHovering ? 1.01 : 1.0
        Behavior on scale { Spring { response: 0.3; dampingFraction: 0.7 } }

        Rectangle {
            anchors.fill: parent
            radius: 12
            color: row.granted ? Look.alpha(Theme.secondary, row.isHovering ? 0.1 : 0.05) : Look.alpha(Theme.orange, row.isHovering ? 0.15 : 0.08)
            border.width: 1
            border.color: row.granted ? (row.isHovering ? Look.alpha(row.appGreen, 0.5) : Look.alpha(Theme.secondary, 0.1))
                                      : Look.alpha(Theme.orange, row.isHovering ? 0.5 : 0.2)
        }
        SymbolIcon {
            id: icon
            x: 16
            width: 32
            anchors.verticalCenter: parent.verticalCenter
            symbol: row.item.icon
            size: 24
            color: row.granted ? row.appGreen : Theme.orange
        }
        Column {
            id: texts
            x: icon.x + icon.width + 16
            width: control.x - x - 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                text: qsTr(row.item.titleKey)
                color: Theme.primary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.headlineSize
                font.weight: Font.DemiBold
            }
            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                text: qsTr(row.item.descriptionKey)
                color: Theme.secondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.subheadlineSize
            }
            Text {
                objectName: "permissionNote"
                visible: text !== ""
                width: parent.width
                wrapMode: Text.WordWrap
                text: row.item.note || ""
                color: Theme.orange
                font.family: Theme.fontFamily
                font.pixelSize: Theme.captionSize
            }
        }
        PermissionStatusControl {
            id: control
            x: row.width - 16 - width
            anchors.verticalCenter: parent.verticalCenter
            control: row.item.control
            checkSize: 22
            checkColor: row.appGreen
            scalesCheck: true
            pressedByReturn: false
            onAuthorize: row.request()
            onOpenSettings: row.openSettings()
        }
        HoverHandler { id: hover }
    }
}
