import QtQuick
import QtTest
import Sorvana.Window

Item {
    id: scene
    width: 300
    height: 200

    Component {
        id: headerComponent
        SidebarBrandHeader { width: 300 }
    }

    TestCase {
        name: "SidebarBrandHeader"
        when: windowShown

        function make(props) {
            const header = createTemporaryObject(headerComponent, scene, props)
            verify(header)
            const resource = findChild(header, "resourceLogo")
            const application = findChild(header, "applicationLogo")
            tryVerify(() => resource.status !== Image.Loading && application.status !== Image.Loading)
            return header
        }

        // The logo takes the program's icon from its resources, else the application's icon, and
        // shows the sparkles tile only when neither exists.
        function test_logoSource_data() {
            const fallback = Qt.resolvedUrl("data/fallback-icon.svg")
            return [
                { tag: "the resources' icon", props: {}, shown: "resourceLogo",
                  source: "image://svg/Sorvana/App/resources/AppIcon.svg" },
                { tag: "a resource that is no SVG: the application's icon",
                  props: { resourceImage: "image://svg/nothing/here.svg", applicationImage: fallback }, shown: "applicationLogo",
                  source: fallback },
                { tag: "no resource icon: the application's icon",
                  props: { resourceImage: "qrc:/nothing/here.svg", applicationImage: fallback }, shown: "applicationLogo",
                  source: fallback },
                { tag: "neither: the sparkles tile",
                  props: { resourceImage: "qrc:/nothing/here.svg", applicationImage: "qrc:/nothing/either.svg" },
                  shown: "sparklesTile", source: "" },
                { tag: "an application without an icon: the sparkles tile",
                  props: { resourceImage: "" }, shown: "sparklesTile", source: "" },
            ]
        }
        function test_logoSource(data) {
            const header = make(data.props)
            for (const name of ["resourceLogo", "applicationLogo", "sparklesTile"])
                compare(findChild(header, name).visible, name === data.shown, name)
            compare(!!findChild(header, "sparklesSymbol"), data.shown === "sparklesTile")
            compare(header.logoSource.toString(), data.source.toString())
            compare(header.appIconImage().toString(), data.shown === "resourceLogo" ? data.source : "")
            const logo = findChild(header, "brandLogo")
            compare(logo.width, 56)
            compare(logo.height, 56)
        }

        function test_aTapOpensAbout() {
            const header = make({})
            const spy = createTemporaryQmlObject("import QtTest; SignalSpy {}", header)
            spy.target = header
            spy.signalName = "tapped"
            mouseClick(header)
            compare(spy.count, 1)
        }
    }
}
