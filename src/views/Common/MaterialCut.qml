import QtQuick
import Qt5Compat.GraphicalEffects
import Varlo

// A regular material over an ultra-thin one: the ultra-thin material's blur
// cut to this item's rounded shape (the item sits in the material's space).
OpacityMask {
    id: cut

    required property UltraThinMaterial material
    property real radius: 0

    source: ShaderEffectSource {
        sourceItem: cut.material.blurred
        sourceRect: Qt.rect(cut.x * cut.material.backdropScale, cut.y * cut.material.backdropScale,
                            cut.width * cut.material.backdropScale, cut.height * cut.material.backdropScale)
    }
    maskSource: Rectangle {
        width: cut.width
        height: cut.height
        radius: cut.radius
    }
}
