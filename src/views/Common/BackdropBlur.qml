import QtQuick
import Qt5Compat.GraphicalEffects
import Varlo

// What an UltraThinMaterial shows beneath its tint: the backdrops drawn at
// a quarter of the size, blurred, and stretched back up into its shape.
Item {
    id: blurLayer

    required property UltraThinMaterial material
    readonly property alias blurred: blurred

    Item {
        id: behind
        width: blurLayer.width * blurLayer.material.backdropScale
        height: blurLayer.height * blurLayer.material.backdropScale
        visible: false

        Rectangle {
            anchors.fill: parent
            color: blurLayer.material.backdropColor
        }
        Repeater {
            model: blurLayer.material.backdrops
            ShaderEffectSource {
                required property Item modelData
                readonly property real scaleDown: blurLayer.material.backdropScale
                sourceItem: modelData
                x: (modelData.x + blurLayer.material.backdropOffset.x) * scaleDown
                y: (modelData.y + blurLayer.material.backdropOffset.y) * scaleDown
                width: modelData.width * scaleDown
                height: modelData.height * scaleDown
                // Drawn at twice the size it is blurred at, so shrinking
                // it averages the text's strokes instead of picking some.
                textureSize: Qt.size(width * 2, height * 2)
            }
        }
        Rectangle {
            anchors.fill: parent
            visible: blurLayer.material.dimming > 0
            color: Qt.rgba(0, 0, 0, blurLayer.material.dimming)
        }
    }

    // The blur mixes levels of halved size; at a quarter of the size this
    // radius leaves out the sharpest, which no pass has softened there, and
    // looks like a radius of 48 at full size.
    FastBlur {
        id: blurred
        width: behind.width
        height: behind.height
        scale: 1 / blurLayer.material.backdropScale
        transformOrigin: Item.TopLeft
        visible: blurLayer.material.radius === 0
        source: behind
        radius: 28
    }
    // A rounded material stretches the same blur into its shape.
    Loader {
        anchors.fill: parent
        active: blurLayer.material.radius > 0
        sourceComponent: OpacityMask {
            source: blurred
            maskSource: Rectangle {
                width: blurLayer.width
                height: blurLayer.height
                radius: blurLayer.material.radius
            }
        }
    }
}
