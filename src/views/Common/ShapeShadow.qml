import QtQuick

// A soft shadow under the rounded shape it is placed in (sized like its
// parent, drawn beneath the parent's own fill), `offset` points down and
// blurred over `glowRadius` points, in `tint` at `tintOpacity`.
// The glow is made only while the shadow shows, and by address: the effect
// module it comes from loads a shader compiler that stays resident for
// good, and most shadows sit on controls that rest hidden (a send button
// with nothing to send, a tab not shown).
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

    Loader {
        anchors.fill: parent
        active: shadow.visible
        source: "ShapeShadowGlow.qml"
        onLoaded: {
            item.glowRadius = Qt.binding(() => shadow.glowRadius);
            item.cornerRadius = Qt.binding(() => shadow.shapeRadius + shadow.glowRadius);
            item.color = Qt.binding(() => Qt.rgba(shadow.tint.r, shadow.tint.g, shadow.tint.b,
                                                  shadow.tint.a * shadow.tintOpacity));
        }
    }
}
