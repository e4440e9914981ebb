import QtQuick
import Varlo

// What the rating prompt draws with that a chat does not, for ShaderWarmUp:
// the chat's items blurred, the veil over them and the card's cut of the
// blur, as RatingPromptView lays them.
Item {
    required property color backdropColor
    required property list<Item> backdrops

    UltraThinMaterial {
        id: screenMaterial
        anchors.fill: parent
        backdropColor: parent.backdropColor
        backdrops: parent.backdrops
    }
    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.4)
    }
    MaterialCut {
        id: cut
        anchors.centerIn: parent
        width: 337
        height: 350
        material: screenMaterial
        radius: 14
    }
    Rectangle {
        anchors.fill: cut
        radius: cut.radius
        color: Qt.rgba(0.98, 0.98, 0.99, 0.86)
    }
}
