import QtQuick
import Varlo

// An illustration that enters from the trailing side while turning from 45°
// to upright about its bottom centre, and leaves towards the leading side
// turning on to −45°.
ResourceImage {
    id: image

    property bool leaving: false
    // 0 coming in, 1 in place, 2 gone.
    property real progress: 0
    // 1 on the trailing side, 0 in place, −1 on the leading side.
    readonly property real away: 1 - progress

    transform: [
        Rotation {
            origin.x: image.width / 2
            origin.y: image.height
            angle: 45 * image.away
        },
        Translate { x: image.away * 400 }
    ]

    Component.onCompleted: progress = 1
    onLeavingChanged: if (leaving) progress = 2
    Behavior on progress { SpringAnimation { spring: 3; damping: 0.35; epsilon: 0.005 } }
}
