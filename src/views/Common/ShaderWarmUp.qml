import QtQuick
import Varlo

// Draws pieces once, out of sight beneath a screen, one a frame: a software
// OpenGL compiles its code for a shader the first time it draws with it,
// which would otherwise hold the frame in which the student first meets
// what draws with it. Each piece lies under a cover of the screen's colour
// and is let go once drawn; pieces load by address, off the main thread,
// each given `properties`.
Item {
    id: warmUp

    property bool armed: false
    property list<url> pieces
    property var properties: ({})
    property color color: Resources.color("bg/Base/Primary", Resources.dark)
    property int drawn: 0
    // Frames swapped since the current piece was made: the first may have
    // been synchronised before it.
    property int swaps: 0
    readonly property bool done: drawn >= pieces.length

    function loadNext() {
        if (warmUp.done)
            piece.source = "";
        else
            piece.setSource(warmUp.pieces[warmUp.drawn], warmUp.properties);
    }
    onArmedChanged: if (armed && drawn === 0) loadNext()

    Loader {
        id: piece
        objectName: "warmUpPiece"
        anchors.fill: parent
        asynchronous: true
        onLoaded: warmUp.swaps = 0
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
            warmUp.drawn++;
            warmUp.loadNext();
        }
    }
}
