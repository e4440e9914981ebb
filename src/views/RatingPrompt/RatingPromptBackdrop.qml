import QtQuick
import Qt5Compat.GraphicalEffects
import Varlo

// What the rating prompt lays over the screen beneath its card: the screen
// blurred under a thin tint and a dimming, and in the card's place the
// blur alone, cut to the card's rounded shape.
Item {
    id: backdrop

    // The screen's colour and the items on it (in the screen's
    // coordinates), and where the screen's top edge is seen from here.
    property color backdropColor
    property list<Item> backdrops
    property real backdropY: 0
    property bool dark: false
    property rect cardRect
    property real cardRadius: 0

    // The blur spreads what lies behind far wider than a point, so it is
    // blurred at a quarter of the size and stretched back up with smooth
    // filtering: the full-size look for a sixteenth of the fill, which on a
    // software renderer is what the prompt's first frame costs.
    readonly property real backdropScale: 0.25

    Item {
        id: behind
        width: backdrop.width * backdrop.backdropScale
        height: backdrop.height * backdrop.backdropScale
        visible: false

        Rectangle {
            anchors.fill: parent
            color: backdrop.backdropColor
        }
        Repeater {
            model: backdrop.backdrops
            ShaderEffectSource {
                required property Item modelData
                sourceItem: modelData
                x: modelData.x * backdrop.backdropScale
                y: (modelData.y + backdrop.backdropY) * backdrop.backdropScale
                width: modelData.width * backdrop.backdropScale
                height: modelData.height * backdrop.backdropScale
                // Drawn at twice the size it is blurred at, so shrinking
                // it averages the text's strokes instead of picking some.
                textureSize: Qt.size(width * 2, height * 2)
            }
        }
    }

    // The ultra-thin material over the whole screen: what lies behind,
    // blurred and lightly tinted. The blur mixes levels of halved size; at
    // a quarter of the size this radius leaves out the sharpest, which no
    // pass has softened there, and looks like a radius of 48 at full size.
    FastBlur {
        id: blurred
        width: behind.width
        height: behind.height
        scale: 1 / backdrop.backdropScale
        transformOrigin: Item.TopLeft
        source: behind
        radius: 28
    }
    Rectangle {
        objectName: "ultraThinMaterial"
        anchors.fill: parent
        color: backdrop.dark ? Qt.rgba(0, 0, 0, 0.35) : Qt.rgba(1, 1, 1, 0.35)
    }
    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.4)
    }

    // The card's regular material: the blur behind it, cut to its shape;
    // the card lays a denser tint over it that sets it apart.
    OpacityMask {
        x: backdrop.cardRect.x
        y: backdrop.cardRect.y
        width: backdrop.cardRect.width
        height: backdrop.cardRect.height
        source: ShaderEffectSource {
            sourceItem: blurred
            sourceRect: Qt.rect(backdrop.cardRect.x * backdrop.backdropScale,
                                backdrop.cardRect.y * backdrop.backdropScale,
                                backdrop.cardRect.width * backdrop.backdropScale,
                                backdrop.cardRect.height * backdrop.backdropScale)
        }
        maskSource: Rectangle {
            width: backdrop.cardRect.width
            height: backdrop.cardRect.height
            radius: backdrop.cardRadius
        }
    }
}
