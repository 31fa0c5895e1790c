import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Templates as T
import Sorvana.Ui
import Sorvana.Settings

// The privacy policy sheet: the header (close, title, open online, status line) over the policy
// in the interface language, as rich text; links open in the browser. Escape closes it. The sheet
// has the keyboard as it opens: the arrows, the page keys, Home and End scroll the text, Tab
// reaches the buttons.
Rectangle {
    id: sheet
    objectName: "privacyPolicyView"
    signal dismissed()
    property alias viewer: viewer
    readonly property color appGreen: Qt.rgba(0.12, 0.65, 0.25, 1)

    // Its least size; the host may give it more.
    implicitWidth: 620
    implicitHeight: 480
    color: Qt.rgba(20 / 255, 30 / 255, 25 / 255, 1)
    radius: 12
    clip: true
    focus: true
    Keys.onEscapePressed: sheet.dismissed()
    Keys.onPressed: (event) => {
        if (event.modifiers !== Qt.NoModifier || !page.visible)
            return
        const step = 40
        const pageStep = Math.max(step, page.height - step)
        switch (event.key) {
        case Qt.Key_Up: page.scrollBy(-step); break
        case Qt.Key_Down: page.scrollBy(step); break
        case Qt.Key_PageUp: page.scrollBy(-pageStep); break
        case Qt.Key_PageDown: page.scrollBy(pageStep); break
        case Qt.Key_Home: page.scrollBy(-page.contentHeight); break
        case Qt.Key_End: page.scrollBy(page.contentHeight); break
        default: return
        }
        event.accepted = true
    }

    PrivacyPolicyViewer { id: viewer }
    Component.onCompleted: { viewer.load(); forceActiveFocus() }

    MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons } // keeps clicks on the sheet

    Item {
        id: header
        width: parent.width
        height: 28 + 32
        T.AbstractButton {
            id: close
            objectName: "policyCloseButton"
            x: 22
            anchors.verticalCenter: parent.verticalCenter
            width: 28
            height: 28
            hoverEnabled: true
            onClicked: sheet.dismissed()
            Basic.ToolTip.visible: hovered
            Basic.ToolTip.text: qsTr("close")
            Basic.ToolTip.delay: 600
            Accessible.name: qsTr("close")
            scale: hovered && Look.transitions ? 1.08 : 1.0
            Behavior on scale { enabled: Look.transitions; Spring { response: 0.25; dampingFraction: 0.78 } }
            background: Rectangle {
                radius: 14
                color: Qt.rgba(1, 1, 1, close.hovered ? 0.18 : 0.08)
                border.width: 1
                border.color: Qt.rgba(1, 1, 1, close.hovered ? 0.25 : 0.12)
            }
            contentItem: SymbolIcon { symbol: "xmark"; size: 11; weight: Font.Bold; color: Qt.rgba(1, 1, 1, close.hovered ? 1 : 0.8) }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
        Text {
            x: close.x + close.width + 8
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("privacy_policy")
            color: "white"
            font.family: Theme.roundedFontFamily
            font.pixelSize: Theme.title2Size
            font.bold: true
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 22
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            // Offered only where the page has an address: the status line says why it is not.
            ModernButton {
                objectName: "openOnlineButton"
                visible: viewer.canOpenOnline
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("privacy_policy_open_online")
                color: sheet.appGreen
                onClicked: viewer.openOnlinePolicy()
                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
            Text {
                objectName: "policyStatus"
                visible: viewer.status !== ""
                anchors.verticalCenter: parent.verticalCenter
                text: viewer.status
                color: Qt.rgba(1, 1, 1, 0.7)
                font.family: Theme.fontFamily
                font.pixelSize: Theme.captionSize
            }
        }
    }
    Rectangle { id: divider; y: header.height; width: parent.width; height: 1; color: Qt.rgba(1, 1, 1, 0.3 * 0.3) }

    Item {
        id: content
        anchors.top: divider.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        // The document, on the light page it is written for.
        Flickable {
            id: page
            objectName: "policyPage"
            visible: viewer.hasHtml
            anchors.fill: parent
            anchors.margins: 16
            contentWidth: width
            contentHeight: paper.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            function scrollBy(delta) {
                contentY = Math.max(0, Math.min(Math.max(0, contentHeight - height), contentY + delta))
            }
            Basic.ScrollBar.vertical: Basic.ScrollBar { policy: Basic.ScrollBar.AsNeeded }
            Rectangle {
                id: paper
                width: page.width
                height: documentText.implicitHeight
                radius: 8
                color: "white"
                Text {
                    id: documentText
                    objectName: "policyText"
                    width: parent.width
                    textFormat: Text.RichText
                    wrapMode: Text.WordWrap
                    text: viewer.html
                    color: "#1f2d53"
                    font.family: Theme.fontFamily
                    font.pixelSize: 14
                    linkColor: "#1f6f3a"
                    onLinkActivated: (link) => Qt.openUrlExternally(link)
                    HoverHandler { cursorShape: documentText.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor }
                }
            }
        }
        // No text can be shown: the page is only offered in the browser.
        Column {
            visible: !viewer.hasHtml && viewer.showRemotePage
            anchors.centerIn: parent
            spacing: 12
            Text { text: viewer.policyUrl.toString(); color: Qt.rgba(1, 1, 1, 0.7); font.family: Theme.fontFamily; font.pixelSize: Theme.bodySize }
        }
        Column {
            objectName: "policyLoading"
            visible: !viewer.hasHtml && !viewer.showRemotePage
            anchors.centerIn: parent
            spacing: 12
            Basic.BusyIndicator { anchors.horizontalCenter: parent.horizontalCenter; running: parent.visible }
            Text { text: qsTr("privacy_policy_loading"); color: Qt.rgba(1, 1, 1, 0.7); font.family: Theme.fontFamily; font.pixelSize: Theme.bodySize }
        }
    }
}
