import QtQuick

// How far a demo chat element has come in: 0 when it appears, settling at 1
// on the stage spring (half a second, a little overshoot, played slower).
QtObject {
    property bool shown: false
    property real progress: 0

    onShownChanged: progress = shown ? 1 : 0
    Behavior on progress { SpringAnimation { spring: 3; damping: 0.35; epsilon: 0.005 } }
}
