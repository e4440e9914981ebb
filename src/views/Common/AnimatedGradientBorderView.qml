import QtQuick
import QtQuick.Shapes
import Varlo

// A thin rounded border, laid over another view and filling it, whose aurora
// gradient travels around it once every five seconds. The scene graph draws
// it: only the gradient's end points change from frame to frame, and they
// stop while the border is hidden or `running` is false. Takes no input.
Item {
    id: border

    property bool dark: Resources.dark
    // Off while something covers the border's screen.
    property alias running: motion.running
    readonly property alias active: motion.active

    readonly property real cornerRadius: Math.min(18, width / 2, height / 2)
    // The stroke (2 wide) is centred on the edge; only its inner half shows.
    readonly property real lineWidth: 1

    enabled: false

    BorderGradientMotion {
        id: motion
        objectName: "borderMotion"
    }

    // The gradient covers a w × w square centred on the area: on a tall area
    // the border beyond it stays empty, on a wide one it overhangs.
    Item {
        id: square
        width: border.width
        height: border.width
        y: (border.height - border.width) / 2
        clip: true

        Shape {
            y: -square.y
            width: border.width
            height: border.height
            antialiasing: true

            ShapePath {
                strokeWidth: -1
                fillRule: ShapePath.OddEvenFill
                fillGradient: LinearGradient {
                    x1: motion.startPoint.x * square.width
                    y1: motion.startPoint.y * square.height + square.y
                    x2: motion.endPoint.x * square.width
                    y2: motion.endPoint.y * square.height + square.y
                    GradientStop { position: 0; color: Resources.color("Gradients/Aurora/Start", border.dark) }
                    GradientStop { position: 1; color: Resources.color("Gradients/Aurora/End", border.dark) }
                }
                PathSvg { path: border.roundedRect(0, border.cornerRadius) + border.roundedRect(border.lineWidth, border.cornerRadius - border.lineWidth) }
            }
        }
    }

    function roundedRect(inset, r) {
        const l = inset, t = inset, rt = width - inset, b = height - inset;
        return `M ${l + r} ${t} L ${rt - r} ${t} A ${r} ${r} 0 0 1 ${rt} ${t + r} `
             + `L ${rt} ${b - r} A ${r} ${r} 0 0 1 ${rt - r} ${b} `
             + `L ${l + r} ${b} A ${r} ${r} 0 0 1 ${l} ${b - r} `
             + `L ${l} ${t + r} A ${r} ${r} 0 0 1 ${l + r} ${t} Z `;
    }
}
