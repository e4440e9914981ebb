import QtQuick
import Qt5Compat.GraphicalEffects

// A soft shadow under the rounded shape it is placed in (sized like its
// parent, drawn beneath the parent's own fill), `offset` points down and
// blurred over `glowRadius` points, in `tint` at `tintOpacity`.
RectangularGlow {
    property real offset: 4
    property color tint: "black"
    property real tintOpacity: 1
    property real shapeRadius: parent ? parent.radius : 0

    z: -1
    y: offset
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    cornerRadius: shapeRadius + glowRadius
    color: Qt.rgba(tint.r, tint.g, tint.b, tint.a * tintOpacity)
}
