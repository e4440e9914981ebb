import QtQuick
import QtQuick.Shapes
import Varlo

// The filter symbol: three lines, each shorter, in a circle.
Item {
    id: glyph

    property color color: Resources.color("label/primary", Resources.dark)

    implicitWidth: 20
    implicitHeight: 20

    Shape {
        anchors.fill: parent

        ShapePath {
            strokeColor: glyph.color
            strokeWidth: 1.8
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            startX: glyph.width / 2; startY: 1
            PathArc { x: glyph.width / 2; y: glyph.height - 1; radiusX: glyph.width / 2 - 1; radiusY: glyph.height / 2 - 1 }
            PathArc { x: glyph.width / 2; y: 1; radiusX: glyph.width / 2 - 1; radiusY: glyph.height / 2 - 1 }
            PathMove { x: glyph.width * 0.27; y: glyph.height * 0.37 }
            PathLine { x: glyph.width * 0.73; y: glyph.height * 0.37 }
            PathMove { x: glyph.width * 0.35; y: glyph.height * 0.5 }
            PathLine { x: glyph.width * 0.65; y: glyph.height * 0.5 }
            PathMove { x: glyph.width * 0.43; y: glyph.height * 0.63 }
            PathLine { x: glyph.width * 0.57; y: glyph.height * 0.63 }
        }
    }
}
