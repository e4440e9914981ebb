import QtQuick
import Varlo

// A catalogue image at its own size in points, drawn at the screen's pixel
// ratio: the provider is asked for that size, which Qt scales by the ratio.
// Give `sourceSize` when the image is drawn at another size.
Image {
    property string name
    // A transparent tint keeps the artwork's own colours.
    property color tint: "transparent"

    // No name, no image: nothing is asked of the catalogue.
    sourceSize: name.length === 0 ? Qt.size(0, 0) : Resources.imageSize(name)
    source: name.length === 0 ? "" : tint.a > 0 ? Resources.image(name, tint) : Resources.image(name)
}
