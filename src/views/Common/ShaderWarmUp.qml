import QtQuick
import Varlo

// Draws `source` once, out of sight beneath a screen: a software OpenGL
// compiles its code for a shader the first time it draws with it, which
// would otherwise hold the frame in which the student first meets what
// draws with it. Once armed, the view loads by address, off the main
// thread, given `properties`; it lies under a cover of the screen's colour
// and is let go once drawn.
Item {
    id: warmUp

    property url source
    property var properties: ({})
    property bool armed: false
    property color color: Resources.color("bg/Base/Primary", Resources.dark)
    property bool done: false
    // Frames swapped since the view was made: the first may have been
    // synchronised before it.
    property int swaps: 0

    onArmedChanged: if (armed && !done) piece.setSource(warmUp.source, warmUp.properties)

    Loader {
        id: piece
        objectName: "warmUpPiece"
        anchors.fill: parent
        asynchronous: true
    }
    Rectangle {
        anchors.fill: parent
        visible: piece.status === Loader.Ready
        color: warmUp.color
    }
    Connections {
        target: warmUp.Window.window
        enabled: piece.status === Loader.Ready
        function onFrameSwapped() {
            // A screen at rest draws no frame of its own accord.
            if (++warmUp.swaps < 2) {
                warmUp.Window.window.update();
                return;
            }
            warmUp.done = true;
            piece.source = "";
        }
    }
}
