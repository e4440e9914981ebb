import QtQuick

// An illustration that enters from the trailing side while turning from 45°
// to upright about its bottom centre.
Image {
    id: image

    property real progress: 0

    transform: [
        Rotation {
            origin.x: image.width / 2
            origin.y: image.height
            angle: 45 * (1 - image.progress)
        },
        Translate { x: (1 - image.progress) * 400 }
    ]

    Component.onCompleted: progress = 1
    Behavior on progress { SpringAnimation { spring: 3; damping: 0.35; epsilon: 0.005 } }
}
