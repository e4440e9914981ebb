import QtQuick
import Varlo

// The crop rectangle's artwork: its background and four corner marks that
// reach 16 points beyond its edges.
Item {
    id: frame

    Image {
        anchors.horizontalCenter: parent.horizontalCenter
        source: Resources.image("Scan/CroppingFrameCorners/Background")
        sourceSize: Qt.size(128, 128)
    }

    Repeater {
        model: [
            { path: "TopLeft", left: true, top: true },
            { path: "TopRight", left: false, top: true },
            { path: "BottomLeft", left: true, top: false },
            { path: "BottomRight", left: false, top: false }
        ]

        Image {
            required property var modelData
            x: modelData.left ? -16 : frame.width + 16 - width
            y: modelData.top ? -16 : frame.height + 16 - height
            width: 48
            height: 48
            sourceSize: Qt.size(48, 48)
            source: Resources.image("Scan/CroppingFrameCorners/" + modelData.path)
        }
    }
}
