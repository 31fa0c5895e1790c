import QtQuick
import QtTest
import Sorvana.Net

// The campaign popup: the page shows in the web view only when it is an https page of the
// service's host; everything else goes to the browser.
TestCase {
    id: testCase
    name: "CampaignPopup"
    when: windowShown
    visible: true
    width: 1100
    height: 850

    Component {
        id: popupComponent
        CampaignPopupView {}
    }

    function popup(url) {
        const p = createTemporaryObject(popupComponent, testCase, { campaign: { id: "c1", title: "Spring sale", htmlURL: url } })
        verify(p)
        return p
    }

    function test_servicePageLoadsInAWebViewWithoutJavaScript() {
        verify(CampaignSupport.webViewAvailable)
        const p = popup("https://127.0.0.1/campaigns/spring.html")
        compare(findChild(p, "campaignTitle").text, "Spring sale")
        const page = findChild(p, "campaignPage")
        tryVerify(() => page.item !== null)
        verify(page.item.view !== undefined, "the web view")
        compare(page.item.view.settings.javascriptEnabled, false)
        compare(page.item.view.url.toString(), "https://127.0.0.1/campaigns/spring.html")
    }

    function test_navigationsElsewhereNeverLoadInside_data() {
        return [
            { tag: "own page", url: "https://127.0.0.1/other.html", mainFrame: true, link: true, action: "load" },
            { tag: "link to another host", url: "https://example.org/", mainFrame: true, link: true, action: "browser" },
            { tag: "plain http link", url: "http://127.0.0.1/x", mainFrame: true, link: true, action: "browser" },
            { tag: "redirect elsewhere", url: "https://example.org/", mainFrame: true, link: false, action: "ignore" },
            { tag: "foreign frame", url: "https://ads.example.org/", mainFrame: false, link: false, action: "ignore" },
        ]
    }
    function test_navigationsElsewhereNeverLoadInside(data) {
        const p = popup("https://127.0.0.1/campaigns/spring.html")
        const page = findChild(p, "campaignPage")
        tryVerify(() => page.item !== null)
        compare(page.item.navigationAction(data.url, data.mainFrame, data.link), data.action)
    }

    function test_foreignPageOpensInTheBrowserOnly() {
        const p = popup("https://ads.example.org/campaign")
        const page = findChild(p, "campaignPage")
        tryVerify(() => page.item !== null)
        compare(page.item.view, undefined)
        const button = findChild(page.item, "openInBrowserButton")
        verify(button)
        mouseClick(button)
        compare(testServer.externalOpens().slice(-1)[0], "https://ads.example.org/campaign")
    }

    function test_closeButtonAsksToClose() {
        const p = popup("https://127.0.0.1/campaigns/spring.html")
        const spy = createTemporaryObject(spyComponent, testCase, { target: p, signalName: "closeRequested" })
        mouseClick(findChild(p, "campaignCloseButton"))
        compare(spy.count, 1)
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }
}
