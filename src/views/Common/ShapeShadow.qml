import QtQuick
import Varlo

// A soft shadow under the rounded shape it is placed in (sized like its
// parent, drawn beneath the parent's own fill), `offset` points down and
// blurred over `glowRadius` points, in `tint` at `tintOpacity`.
Item {
    id: shadow

    property real offset: 4
    property color tint: "black"
    property real tintOpacity: 1
    property real shapeRadius: parent ? parent.radius : 0
    property real glowRadius: 0

    z: -1
    y: offset
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0

    RoundedGlow {
        anchors.fill: parent
        anchors.margins: -reach
        shapeRadius: shadow.shapeRadius
        glowRadius: shadow.glowRadius
        color: Qt.rgba(shadow.tint.r, shadow.tint.g, shadow.tint.b, shadow.tint.a * shadow.tintOpacity)
    }
}
