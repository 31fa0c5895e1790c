import QtQuick
import QtQuick.Templates as T
import Sorvana.Ui
import Sorvana.Settings

// The privacy consent card, laid over the main window by the application until the user has
// answered the notice in force: what is sent with sharing on and what still goes without it, the
// one choice (the global ranking, with what it adds), and three buttons: the policy, decline and
// continue. The card decides nothing itself:
// `choice(rankingEnabled)` reports Continue, `declined()` the refusal.
Item {
    id: card
    objectName: "privacyConsentView"

    property bool showingPolicy: false
    property bool rankingEnabled: false
    property color appGreen: Qt.rgba(0.12, 0.65, 0.25, 1)
    signal choice(bool rankingEnabled)
    signal declined()

    readonly property color cardColor: Qt.rgba(20 / 255, 30 / 255, 25 / 255, 1)
    readonly property color panelColor: Qt.rgba(26 / 255, 42 / 255, 33 / 255, 1)

    width: 620
    implicitWidth: 620
    implicitHeight: stack.implicitHeight + 68
    // The card holds the keyboard as it shows, with no control of it focused: no key answers it
    // by itself, and the first Tab reaches its first control.
    focus: true
    Component.onCompleted: forceActiveFocus()

    Rectangle {
        anchors.fill: parent
        radius: 18
        color: card.cardColor
        layer.enabled: true
        layer.effect: Shadow { shadowColor: Qt.rgba(0, 0, 0, 0.5); shadowRadius: 30 }
    }

    Column {
        id: stack
        x: 34
        y: 34
        width: parent.width - 68
        spacing: 18

        SymbolIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            symbol: "hand.raised.fill"
            size: 34
            weight: Font.DemiBold
            color: card.appGreen
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTr("privacy_consent_title")
            color: "white"
            font.family: Theme.roundedFontFamily
            font.pixelSize: Theme.title2Size
            font.bold: true
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTr("privacy_consent_sent_message")
            color: Qt.rgba(1, 1, 1, 0.85)
            font.family: Theme.fontFamily
            font.pixelSize: 13
        }
        Rectangle {
            width: parent.width
            height: options.implicitHeight
            radius: 14
            color: card.panelColor
            Column {
                id: options
                width: parent.width
                OptionRow {
                    symbol: "chart.xyaxis.line"
                    title: qsTr("privacy_consent_sent_diagnostics_title")
                    detail: qsTr("privacy_consent_sent_diagnostics")
                }
                Rectangle { width: parent.width; height: 1; color: Qt.rgba(1, 1, 1, 0.35 * 0.25) }
                OptionRow {
                    symbol: "globe.americas.fill"
                    title: qsTr("metrics_participate_global_ranking")
                    detail: qsTr("metrics_ranking_sent_option")
                    hasSwitch: true
                }
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 16
            ModernButton {
                objectName: "consentReadPolicy"
                text: qsTr("privacy_consent_view_policy")
                color: Qt.rgba(0.04, 0.52, 1.0, 1)
                onClicked: card.showingPolicy = true
            }
            ModernButton {
                objectName: "consentDecline"
                text: qsTr("privacy_consent_decline")
                color: Theme.secondary
                onClicked: card.declined()
            }
            ModernButton {
                objectName: "consentContinue"
                text: qsTr("continue")
                color: card.appGreen
                onClicked: card.choice(card.rankingEnabled)
            }
        }
    }

    // The policy over the whole window, above the card. It holds the keyboard and the pointer
    // while it shows: the card's buttons and switch under it cannot be reached (the card's answer
    // is never given behind the policy); Escape closes it and the focus goes back to "View
    // Privacy Policy".
    Loader {
        objectName: "consentPolicyLayer"
        // Above the window's overlay, where the card itself is shown at the first start: under the
        // window's content the card would cover the policy it asks the user to read.
        parent: T.Overlay.overlay ? T.Overlay.overlay : card
        anchors.fill: parent
        z: 1000
        active: card.showingPolicy
        // The policy is read only when it is asked for.
        sourceComponent: SheetLayer {
            dimColor: Qt.rgba(0, 0, 0, 0.35)
            onEscapePressed: card.showingPolicy = false
            // At the viewer's own size, 620 x 480 (the settings show it larger).
            Loader {
                id: policy
                anchors.centerIn: parent
                width: Math.min(620, parent.width - 40)
                height: Math.min(480, parent.height - 40)
                source: "qrc:/Sorvana/Settings/PrivacyPolicyView.qml"
            }
            Connections {
                target: policy.item
                function onDismissed() { card.showingPolicy = false }
            }
        }
    }

    component OptionRow: Item {
        id: option
        property string symbol
        property string title
        property string detail
        property bool hasSwitch: false
        width: parent ? parent.width : 0
        implicitHeight: Math.max(texts.implicitHeight, 26) + (hasSwitch ? 26 : 28)
        height: implicitHeight
        SymbolIcon {
            x: 16
            width: 26
            y: option.hasSwitch ? (parent.height - height) / 2 : 14
            symbol: option.symbol
            size: 18
            weight: Font.DemiBold
            color: card.appGreen
        }
        Column {
            id: texts
            x: 16 + 26 + 12
            width: parent.width - x - 16 - (option.hasSwitch ? rankingSwitch.width + 12 : 4)
            anchors.verticalCenter: parent.verticalCenter
            spacing: option.hasSwitch ? 3 : 4
            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                text: option.title
                color: "white"
                font.family: Theme.roundedFontFamily
                font.pixelSize: 14
                font.bold: true
            }
            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                text: option.detail
                color: Qt.rgba(1, 1, 1, option.hasSwitch ? 0.7 : 0.75)
                font.family: Theme.fontFamily
                font.pixelSize: option.hasSwitch ? Theme.captionSize : 11.5
            }
        }
        ToggleSwitch {
            id: rankingSwitch
            objectName: "consentRankingSwitch"
            visible: option.hasSwitch
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            tint: card.appGreen
            checked: card.rankingEnabled
            onToggled: card.rankingEnabled = checked
        }
    }
}
