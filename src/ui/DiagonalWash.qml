import QtQuick

// A linear gradient from the top-leading to the bottom-trailing corner of the item, its stops
// placed along that diagonal. Drawn as a turned gradient rectangle, clipped to the item, so the
// software scene graph draws it as well as OpenGL does (a shader gradient would be left out there).
Item {
    id: wash
    property Gradient gradient: null

    clip: true
    readonly property real diagonal: Math.sqrt(width * width + height * height)

    Rectangle {
        // The gradient runs along the height; turned so that runs from corner to corner, and wide
        // enough to cover the item across the diagonal.
        height: wash.diagonal
        width: wash.diagonal > 0 ? 2 * wash.width * wash.height / wash.diagonal + 2 : 0
        x: (wash.width - width) / 2
        y: (wash.height - height) / 2
        rotation: -Math.atan2(wash.width, wash.height) * 180 / Math.PI
        gradient: wash.gradient
    }
}
