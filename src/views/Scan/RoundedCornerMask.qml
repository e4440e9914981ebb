import QtQuick
import QtQuick.Shapes

// Paints the screen's black background over the item's corners outside a
// rounded rectangle: a clip to rounded corners without a layer per frame.
Shape {
    id: mask

    property real radius: 12
    property color color: "black"

    // One corner; 0 top left, 1 top right, 2 bottom right, 3 bottom left.
    component CornerPath: ShapePath {
        property int corner
        readonly property real cx: corner === 1 || corner === 2 ? mask.width : 0
        readonly property real cy: corner >= 2 ? mask.height : 0
        readonly property real sx: corner === 1 || corner === 2 ? -1 : 1
        readonly property real sy: corner >= 2 ? -1 : 1

        strokeWidth: -1
        fillColor: mask.color
        startX: cx
        startY: cy
        PathLine { x: cx + sx * mask.radius; y: cy }
        PathArc {
            x: cx
            y: cy + sy * mask.radius
            radiusX: mask.radius
            radiusY: mask.radius
            direction: sx * sy > 0 ? PathArc.Counterclockwise : PathArc.Clockwise
        }
        PathLine { x: cx; y: cy }
    }

    CornerPath { corner: 0 }
    CornerPath { corner: 1 }
    CornerPath { corner: 2 }
    CornerPath { corner: 3 }
}
