import QtQuick
import Sorvana.Core
import Sorvana.Ui
import Sorvana.Settings

// The update card: the service's state in a status line ("Download and install" when a newer
// version was found), a row that checks at once and a row that chooses how often the service
// checks by itself. A view over the update service's published state: what it shows is decided
// by UpdateCardText, every action goes to the service.
SettingsCardWrapper {
    id: card
    objectName: "updateCard"
    property Item screen: null
    readonly property QtObject service: screen ? screen.updateManager : null
    readonly property var openDropdown: screen ? screen.openDropdown : null
    readonly property bool anyOpen: screen ? screen.anyDropdownOpen : false
    readonly property color appGreen: screen ? screen.appGreen : Theme.appGreen

    // The card's state, again whenever the service publishes one of its fields (read here
    // so the binding follows them).
    readonly property var shown: {
        if (service) {
            service.isChecking; service.updateAvailable; service.availableVersion; service.statusMessage; service.checkFailed
        }
        return UpdateCardText.cardState(card.service)
    }
    readonly property string frequency: service && service.frequency !== undefined ? service.frequency : "daily"

    SettingsCardHeader {
        icon: "arrow.triangle.2.circlepath.circle"
        titleKey: "updates_card_title"
        iconColor: card.appGreen
        iconSize: 21
    }

    Column {
        width: parent.width
        spacing: 14

        // Status line.
        Item {
            id: statusLine
            width: parent.width
            height: Math.max(statusSymbol.height, texts.implicitHeight, downloadButton.visible ? downloadButton.height : 0)

            SymbolIcon {
                id: statusSymbol
                objectName: "updateStatusSymbol"
                width: 34
                anchors.verticalCenter: parent.verticalCenter
                symbol: card.shown.statusSymbol
                size: 28
                weight: Font.DemiBold
                color: card.shown.statusOrange ? Theme.orange : card.appGreen
            }
            Column {
                id: texts
                x: statusSymbol.width + 12
                width: parent.width - x - (downloadButton.visible ? downloadButton.width + 12 : 0)
                anchors.verticalCenter: parent.verticalCenter
                spacing: 3
                Text {
                    objectName: "updateTitle"
                    width: parent.width
                    text: card.shown.titleKey === "updates_available_title"
                        ? Strings.format(qsTr("updates_available_title"), [card.shown.titleArgument]) : qsTr(card.shown.titleKey)
                    wrapMode: Text.WordWrap
                    color: Theme.primary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.headlineSize
                    font.weight: Font.DemiBold
                }
                Text {
                    objectName: "updateSubtitle"
                    width: parent.width
                    text: card.shown.subtitleKey !== "" ? qsTr(card.shown.subtitleKey) : card.shown.subtitleMessage
                    wrapMode: Text.WordWrap
                    color: Theme.secondary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.subheadlineSize
                }
            }
            ModernButton {
                id: downloadButton
                objectName: "updateDownloadButton"
                visible: card.shown.showsDownload
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.orange
                leftPadding: 9
                rightPadding: 9
                topPadding: 5
                bottomPadding: 5
                text: qsTr("updates_download_install")
                font.pixelSize: 13
                font.bold: true
                contentItem: Row {
                    spacing: 8
                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "arrow.down.circle.fill"
                        size: 13
                        weight: Font.Bold
                        color: "white"
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: downloadButton.text
                        font: downloadButton.font
                        color: "white"
                    }
                }
                onClicked: UpdateCardText.downloadAndInstall(card.service)
            }
        }

        // The two rows on their rounded group.
        Item {
            id: group
            width: parent.width
            height: rows.implicitHeight
            z: 10
            Rectangle {
                anchors.fill: parent
                radius: 12
                color: card.premium ? Look.alpha(Theme.premiumGreenSurface, 0.98) : Look.alpha(Theme.windowBackground, 0.65)
            }
            Rectangle {
                objectName: "updateGroupBorder"
                anchors.fill: parent
                radius: 12
                color: "transparent"
                border.width: 1
                border.color: card.premium ? Qt.rgba(1, 1, 1, 0.06) : Look.alpha(Theme.secondary, 0.1)
                opacity: UpdateCardText.groupBorderShown(card.openDropdown) ? 1 : 0
            }
            Column {
                id: rows
                width: parent.width
                spacing: 0

                SettingsRow {
                    objectName: "updateCheckRow"
                    icon: "magnifyingglass"
                    trigger: card.shown.checkBusy
                    titleKey: "updates_manual_check"
                    showDivider: true
                    dropdownOpen: card.anyOpen
                    z: UpdateCardText.checkRowZ(card.anyOpen)

                    Item {
                        id: checkButton
                        objectName: "updateCheckButton"
                        readonly property bool busy: card.shown.checkBusy
                        readonly property bool hovered: checkHover.hovered && !busy
                        enabled: !busy
                        width: checkLabel.implicitWidth + 18
                        height: checkLabel.implicitHeight + 10
                        scale: hovered ? 1.02 : 1
                        Behavior on scale { enabled: Look.animate; NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
                        Rectangle {
                            anchors.fill: parent
                            radius: height / 2
                            color: card.appGreen
                            Rectangle {
                                anchors.fill: parent
                                radius: parent.radius
                                color: Qt.rgba(1, 1, 1, checkButton.hovered ? 0.2 : 0)
                                Behavior on color { enabled: Look.animate; ColorAnimation { duration: 200 } }
                            }
                        }
                        Row {
                            id: checkLabel
                            anchors.centerIn: parent
                            spacing: 8
                            Item {
                                width: 14
                                height: 14
                                anchors.verticalCenter: parent.verticalCenter
                                PremiumLoadingSpinner {
                                    objectName: "updateCheckSpinner"
                                    anchors.centerIn: parent
                                    visible: checkButton.busy
                                    isAnimating: visible
                                    size: 22
                                    lineWidth: 3
                                    tint: "white"
                                    scale: 0.55
                                }
                                SymbolIcon {
                                    objectName: "updateCheckArrow"
                                    anchors.centerIn: parent
                                    visible: !checkButton.busy
                                    symbol: "arrow.clockwise"
                                    size: 12
                                    weight: Font.DemiBold
                                    color: "white"
                                }
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: qsTr("updates_check_now")
                                color: "white"
                                font.family: Theme.fontFamily
                                font.pixelSize: 12
                                font.weight: Font.DemiBold
                            }
                        }
                        HoverHandler { id: checkHover; cursorShape: Qt.PointingHandCursor }
                        PressArea {
                            anchors.fill: parent
                            enabled: !checkButton.busy
                            Accessible.name: qsTr("updates_check_now")
                            onClicked: if (card.service) card.service.checkNow()
                        }
                    }
                }
                SettingsRow {
                    objectName: "updateFrequencyRow"
                    icon: "calendar.badge.clock"
                    trigger: UpdateCardText.frequencyTrigger(card.frequency)
                    titleKey: "updates_automatic_frequency"
                    showDivider: false
                    dropdownOpen: card.anyOpen
                    z: UpdateCardText.frequencyRowZ(card.openDropdown)

                    PremiumPicker {
                        objectName: "updateFrequencyPicker"
                        pickerId: "updates"
                        host: card.screen ? card.screen.dropdowns : null
                        width: Math.max(card.screen ? card.screen.controlWidth : 160, fittingWidth)
                        options: ["off", "daily", "weekly", "monthly"]
                        selection: card.frequency
                        labelFor: function (option) { return qsTr(UpdateCardText.frequencyLabel(String(option))) }
                        dropUp: true
                        isOpaque: true
                        verticalPadding: 6
                        onPicked: (option) => UpdateCardText.chooseFrequency(card.service, String(option))
                    }
                }
            }
        }
    }
}
