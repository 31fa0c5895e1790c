import QtQuick

// A loader that makes its document by address, with `properties` as the initial properties, while
// `shown`: the document (and every type it uses) is read only when it is first shown, so a screen
// that never shows it never reads it. Hiding it lets the item go; showing it again makes a new one.
Loader {
    id: loader
    // The document's address ("qrc:/Sorvana/Ui/ShadowEffect.qml"); empty shows nothing.
    property url document
    // What the item is made with, such as the item it stands for ({ host: someItem }).
    property var properties: ({})
    property bool shown: true

    // Nothing is decided before the loader is complete: its properties are still being given
    // (`shown` can arrive after `document`), and a source set and taken back meanwhile would leave
    // the loader making a component of no address when it completes.
    property bool completed: false
    onShownChanged: refresh()
    onDocumentChanged: refresh()
    Component.onCompleted: {
        completed = true
        refresh()
    }

    function refresh() {
        if (!completed)
            return
        if (!shown || document.toString() === "") {
            if (source.toString() !== "")
                source = ""
            return
        }
        if (!item || source.toString() !== document.toString())
            setSource(document, properties)
    }
}
