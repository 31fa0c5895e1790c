import QtQuick
import Sorvana.Tools.Services

// The services screens over a real manager of the session it runs in; run it on the fixture
// home of tests/tools/services/shots/make-fixture-home.sh:
//   HOME=$F XDG_CONFIG_HOME=$F/.config PATH=$F/bin:$PATH \
//     sorvana-shot src/devtools/scenes/BackgroundServices.qml out.png --prop screenType=scheduledTask
// `scan` false keeps the intro; `settings` opens the settings popover; `search` fills the field;
// `suggestion` opens the suggestion sheet; `report` (the sheet's values as a JSON object) the
// report sheet; `switchOff` (a row's name) turns that row's login item off after the scan, and
// `acceptStop` then accepts ending what it started, when that is offered.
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
    property string switchOff: ""
    property bool acceptStop: false

    function findRow(item, name) {
        if (item.objectName === "row:" + name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findRow(item.children[i], name)
            if (found)
                return found
        }
        return null
    }
    Connections {
        target: services
        enabled: scene.switchOff !== ""
        function onServicesChanged() {
            if (services.isLoading || services.serviceCount === 0 || switchTimer.done)
                return
            switchTimer.start()
        }
        function onStopOfferChanged() {
            if (scene.acceptStop && services.stopOfferCount > 0)
                services.acceptStopOffer()
        }
    }
    Timer {
        id: switchTimer
        property bool done: false
        interval: 50
        onTriggered: {
            const row = scene.findRow(screen, scene.switchOff)
            if (!row || done)
                return
            done = true
            services.stopModernLoginItem(row.rowId !== undefined ? row.rowId : row.parent.rowId)
        }
    }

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
