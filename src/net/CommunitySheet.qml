import QtQuick
import Sorvana.Ui
import Sorvana.Net

// A tool screen's community sheet over the dimmed screen: the tool's suggestion, or an issue
// report about one listed file. A plain layer rather than a pop-up, so that it goes with its
// screen without leaving anything behind in the window.
//   CommunitySheet { id: community; anchors.fill: parent; tool: "large_files" }
//   community.openSuggestion()  ·  community.openReport(name, path)
Item {
    id: sheet
    objectName: "communitySheet"
    property string tool
    // The file a report is about ({appName, path}); null for a suggestion.
    property var target: null
    property bool shown: false
    readonly property alias view: loader.item

    function openSuggestion() { target = null; shown = true }
    function openReport(appName, path) { target = { appName: appName, path: path }; shown = true }
    function close() { shown = false; target = null }

    visible: shown
    z: 90
    KeyboardFocus.modal: shown

    // Escape closes the sheet and only the sheet; an open list in it closes first.
    Shortcut {
        sequence: "Escape"
        enabled: sheet.shown && !(sheet.view && sheet.view.dropdownHost.openDropdown !== null && sheet.view.dropdownHost.openDropdown !== undefined)
        onActivated: sheet.close()
    }

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.45)
        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; hoverEnabled: true; onClicked: sheet.close() }
    }
    Loader {
        id: loader
        anchors.centerIn: parent
        active: sheet.shown
        sourceComponent: ZirezuvCommunitySuggestionView {
            width: Math.min(implicitWidth, sheet.width - 40)
            height: Math.min(implicitHeight, sheet.height - 40)
            MouseArea { anchors.fill: parent; z: -1 } // clicks on the sheet stay on it
            Component.onCompleted: {
                const t = sheet.target
                if (t)
                    configure(sheet.tool, CommunitySuggestionForm.ReportIssue, t.appName, t.path, "caution", "")
                else
                    configure(sheet.tool, CommunitySuggestionForm.Suggestion, "", "", undefined, "")
            }
            onCloseRequested: sheet.close()
        }
    }
}
