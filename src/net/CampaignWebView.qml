import QtQuick
import QtWebEngine
import Sorvana.Net

// The campaign page in a web view with JavaScript off. Only https pages of the service's own host
// load here; a link to anywhere else opens in the user's browser, and a page that navigates away
// is loaded again from `url` when `url` is set again.
Item {
    id: root

    property url url
    readonly property alias view: web

    // What becomes of a navigation: "load" here, "browser" (a link the user followed), or
    // "ignore" (anything else that is not the service's own page, such as a frame).
    function navigationAction(target, isMainFrame, linkClicked) {
        if (CampaignSupport.isInAppURL(target))
            return "load"
        return isMainFrame && linkClicked ? "browser" : "ignore"
    }

    function update() {
        if (web.url.toString() === root.url.toString())
            return
        if (CampaignSupport.isInAppURL(root.url))
            web.url = root.url
    }

    onUrlChanged: update()
    Component.onCompleted: update()

    WebEngineView {
        id: web
        anchors.fill: parent
        settings.javascriptEnabled: false
        settings.javascriptCanOpenWindows: false
        settings.pluginsEnabled: false
        settings.localContentCanAccessRemoteUrls: false
        settings.localContentCanAccessFileUrls: false
        settings.allowRunningInsecureContent: false

        onNavigationRequested: function (request) {
            const action = root.navigationAction(request.url, request.isMainFrame,
                                                 request.navigationType === WebEngineNavigationRequest.LinkClickedNavigation)
            if (action === "load") {
                request.accept()
                return
            }
            request.reject()
            if (action === "browser")
                CampaignSupport.openExternally(request.url)
        }
        // Links meant for a new window open in the browser; no window is made here.
        onNewWindowRequested: function (request) { CampaignSupport.openExternally(request.requestedUrl) }
        onContextMenuRequested: function (request) { request.accepted = true }
    }

    // A page that does not finish loading within the request time-out is stopped.
    Timer {
        interval: 60000
        running: web.loading
        onTriggered: web.stop()
    }
}
