import QtQuick
import Varlo

// The ultra-thin material over its own area: what lies behind, blurred and
// lightly tinted, cut to `radius`. What lies behind is the screen's colour
// and the items on it, which share one coordinate space; `backdropOffset`
// is where that space's origin lies in the material's.
Item {
    id: material

    property bool dark: Resources.dark
    property color backdropColor: Resources.color("bg/Base/Primary", dark)
    property list<Item> backdrops
    property point backdropOffset: Qt.point(0, 0)
    // A black veil of this opacity laid over what lies behind, under the blur.
    property real dimming: 0
    property real radius: 0
    // The blur at `backdropScale` of the material's size, for cuts of it elsewhere.
    readonly property Item blurred: blur.item ? blur.item.blurred : null
    // The blur spreads what lies behind far wider than a point, so it is
    // blurred at a quarter of the size and stretched back up with smooth
    // filtering: the full-size look for a sixteenth of the fill, which on a
    // software renderer is what a material's first frame costs.
    readonly property real backdropScale: 0.25

    // By address and only while shown: the effect module loads a shader
    // compiler that stays resident for good.
    Loader {
        id: blur
        anchors.fill: parent
        active: material.visible
        Component.onCompleted: setSource("BackdropBlur.qml", {material: material})
    }
    Rectangle {
        objectName: "ultraThinMaterial"
        anchors.fill: parent
        radius: material.radius
        color: material.dark ? Qt.rgba(0, 0, 0, 0.35) : Qt.rgba(1, 1, 1, 0.35)
    }
}
