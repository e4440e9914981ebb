import QtQuick
import Varlo

// A thin rounded border, laid over another view and filling it, whose aurora
// gradient travels around it once every five seconds. Only the gradient's
// end points change from frame to frame, and they stop while the border is
// hidden or `running` is false. Takes no input.
Item {
    id: border

    property bool dark: Resources.dark
    // Off while something covers the border's screen.
    property alias running: motion.running
    readonly property alias active: motion.active

    enabled: false

    BorderGradientMotion {
        id: motion
        objectName: "borderMotion"
    }

    // The stroke (2 wide) is centred on the edge; only its inner half shows.
    GradientBorderRing {
        anchors.fill: parent
        motion: motion
        cornerRadius: 18
        lineWidth: 1
        startColor: Resources.color("Gradients/Aurora/Start", border.dark)
        endColor: Resources.color("Gradients/Aurora/End", border.dark)
    }
}
