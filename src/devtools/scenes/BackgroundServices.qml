import QtQuick
import Sorvana.Tools.Services

// The services screens over a real manager of the session it runs in; run it on the fixture
// home of tests/tools/services/shots/make-fixture-home.sh:
//   HOME=$F XDG_CONFIG_HOME=$F/.config PATH=$F/bin:$PATH \
//     sorvana-shot src/devtools/scenes/BackgroundServices.qml out.png --prop screenType=scheduledTask
// `scan` false keeps the intro; `settings` opens the settings popover; `search` fills the field;
// `suggestion` opens the suggestion sheet; `report` (the sheet's values as a JSON object) the
// report sheet.
Item {
    id: scene
    width: 1100
    height: 760
    property string screenType: "loginItem"
    property bool scan: true
    property bool settings: false
    property string search: ""
    property bool suggestion: false
    property var report: null

    BackgroundServicesManager { id: services }
    BackgroundServicesView {
        id: screen
        anchors.fill: parent
        manager: services
        screenType: scene.screenType
        showingSettings: scene.settings
        searchText: scene.search
        showingCommunitySuggestion: scene.suggestion
        activeReportTarget: scene.report
        Component.onCompleted: if (scene.scan) { introDone = true; runScan() }
    }
}
