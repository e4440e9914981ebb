import QtQuick
import Varlo

// The app's icon at 38 points with continuous corners.
Item {
    implicitWidth: 38
    implicitHeight: 38

    Rectangle {
        anchors.fill: parent
        radius: 8.4223
        clip: true
        color: "transparent"
        layer.enabled: true
        layer.smooth: true

        Image {
            anchors.fill: parent
            source: Resources.image("AppIcon")
            sourceSize: Qt.size(38, 38)
            fillMode: Image.PreserveAspectFit
        }
    }
}
