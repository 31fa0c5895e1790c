import QtQuick
import Sorvana.Ui

// The application's logo and name at the foot of the sidebar; a tap opens About.
// The logo is the program's own icon from its resources, else the application's icon, else a
// tile with the sparkles symbol.
Item {
    id: header
    signal tapped()
    readonly property color accent: Qt.rgba(0.12, 0.65, 0.25, 1)

    // The icon shipped in the program's resources, drawn by the SVG provider (the first frame
    // shows it, and a resource image would first set up every image format Qt has).
    property url resourceImage: "image://svg/Sorvana/App/resources/AppIcon.svg"
    // The icon the application was given (ApplicationIconProvider); none when it has none.
    property url applicationImage: "image://applicationicon/logo"

    // The image the logo shows, or an empty url when neither icon exists.
    function appIconImage() {
        return resourceLogo.status === Image.Ready ? header.resourceImage : ""
    }
    readonly property url logoSource: resourceLogo.status === Image.Ready ? header.resourceImage
                                      : applicationLogo.status === Image.Ready ? header.applicationImage : ""

    // The column's own height, counted from its parts: a column has none until it is first laid
    // out, and the sidebar sizes its list by this one before the first frame.
    implicitHeight: brandLogo.height + content.spacing + brandName.implicitHeight + 14
    // The images start loading as they are completed, before the header's own completion.
    property bool imagesAskedFor: false
    Component.onCompleted: imagesAskedFor = true

    Column {
        id: content
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 6

        Item {
            id: brandLogo
            objectName: "brandLogo"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 56
            height: 56

            Item {
                id: logoImages
                anchors.fill: parent
                // A faint shadow just below the logo.
                layer.enabled: header.logoSource.toString() !== ""
                layer.effect: Shadow {
                    shadowColor: Qt.rgba(0, 0, 0, 0.2)
                    shadowRadius: 2
                    offsetY: 1
                }

                Image {
                    id: resourceLogo
                    objectName: "resourceLogo"
                    anchors.fill: parent
                    source: header.resourceImage
                    sourceSize: Qt.size(112, 112)
                    fillMode: Image.PreserveAspectFit
                    smooth: true
                    mipmap: true
                    antialiasing: true
                    visible: status === Image.Ready
                }
                Image {
                    id: applicationLogo
                    objectName: "applicationLogo"
                    anchors.fill: parent
                    // Asked for only when the resources have no icon.
                    source: resourceLogo.status === Image.Error || header.resourceImage.toString() === "" ? header.applicationImage : ""
                    sourceSize: Qt.size(112, 112)
                    fillMode: Image.PreserveAspectFit
                    smooth: true
                    mipmap: true
                    antialiasing: true
                    visible: !resourceLogo.visible && status === Image.Ready
                }
            }

            Rectangle {
                id: sparklesTile
                objectName: "sparklesTile"
                anchors.fill: parent
                visible: header.logoSource.toString() === "" && resourceLogo.status !== Image.Loading
                         && applicationLogo.status !== Image.Loading
                radius: 12
                color: Qt.rgba(header.accent.r, header.accent.g, header.accent.b, 0.2)
                // Made only while the tile shows, once the logo's images have been asked for (the
                // tile counts as shown before that): a symbol laid out at a size no other text of
                // the first frame uses costs that frame a font engine of its own.
                Loader {
                    anchors.centerIn: parent
                    active: header.imagesAskedFor && sparklesTile.visible
                    sourceComponent: SymbolIcon {
                        objectName: "sparklesSymbol"
                        symbol: "sparkles"
                        size: 22
                        color: header.accent
                    }
                }
            }
        }

        Text {
            id: brandName
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Sorvana Dazovur"
            font.family: Theme.roundedFontFamily
            font.pixelSize: 14
            font.bold: true
            color: Theme.primary
        }
    }

    PressArea {
        objectName: "brandButton"
        anchors.fill: parent
        Accessible.name: "Sorvana Dazovur"
        onClicked: header.tapped()
    }
}
