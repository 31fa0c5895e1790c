import QtQuick
import Sorvana.Ui
import Sorvana.Settings

// The uninstall card: what the uninstall removes and its button. The button only asks: the
// confirmation over the whole screen (UninstallConfirmation) starts the uninstaller. After a run
// that left the program in place (a cancelled authentication, a failure, files that stayed, a
// build tree) the card says what happened.
SettingsCardWrapper {
    id: card
    objectName: "uninstallCard"
    property Item screen: null
    readonly property QtObject uninstaller: SelfUninstallManager
    readonly property string notice: UpdateCardText.uninstallNotice(uninstaller.running, uninstaller.resultText)

    hoverBorderColor: Theme.red
    // The confirmation says whether the program goes for every user: how it was installed is read
    // before the button is pressed.
    Component.onCompleted: uninstaller.readInstallation()

    SettingsCardHeader {
        icon: "trash.fill"
        titleKey: "uninstall_title"
        iconColor: Theme.red
        iconSize: 17
    }

    Item {
        width: parent.width
        height: Math.max(description.implicitHeight, uninstallButton.height)
        Text {
            id: description
            width: parent.width - uninstallButton.width - 12
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("uninstall_desc")
            wrapMode: Text.WordWrap
            color: Theme.secondary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.subheadlineSize
        }
        ModernButton {
            id: uninstallButton
            objectName: "uninstallButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.red
            leftPadding: 9
            rightPadding: 9
            topPadding: 5
            bottomPadding: 5
            text: qsTr("uninstall_button")
            font.pixelSize: 13
            font.bold: true
            enabled: !card.uninstaller.running
            onClicked: {
                card.uninstaller.confirmationRequested()
                if (card.screen)
                    Look.withTransitionPreference(() => card.screen.showingUninstallPopup = true)
            }
        }
    }

    Column {
        objectName: "uninstallNotice"
        width: parent.width
        visible: card.notice !== ""
        spacing: 4
        Text {
            objectName: "uninstallNoticeText"
            width: parent.width
            text: card.notice
            wrapMode: Text.WordWrap
            color: card.uninstaller.running ? Theme.secondary : Theme.orange
            font.family: Theme.fontFamily
            font.pixelSize: Theme.subheadlineSize
            font.weight: Font.Medium
        }
        Repeater {
            model: card.uninstaller.running ? [] : card.uninstaller.failures
            Text {
                required property string modelData
                width: parent.width
                text: "• " + modelData
                wrapMode: Text.WrapAnywhere
                color: Theme.secondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.captionSize
            }
        }
        // What the user can do about what stayed, once each, after the list.
        Repeater {
            model: card.uninstaller.running ? [] : card.uninstaller.advice
            Text {
                required property string modelData
                objectName: "uninstallAdvice"
                width: parent.width
                topPadding: 2
                text: modelData
                wrapMode: Text.WordWrap
                color: Theme.secondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.captionSize
            }
        }
    }
}
