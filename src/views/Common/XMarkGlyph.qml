import QtQuick
import QtQuick.Shapes
import Varlo

// The close cross, 8.57 points square, centred in a 24-point square.
Item {
    id: glyph

    property color color: Resources.color("label/secondary", Resources.dark)
    property real size: 8.57
    property real lineWidth: 1.7

    implicitWidth: 24
    implicitHeight: 24

    Shape {
        x: (glyph.width - glyph.size) / 2
        y: (glyph.height - glyph.size) / 2
        width: glyph.size
        height: glyph.size

        ShapePath {
            strokeColor: glyph.color
            strokeWidth: glyph.lineWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            startX: 0; startY: 0
            PathLine { x: glyph.size; y: glyph.size }
            PathMove { x: glyph.size; y: 0 }
            PathLine { x: 0; y: glyph.size }
        }
    }
}
