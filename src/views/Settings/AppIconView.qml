import QtQuick
import Varlo

// The app's icon at 38 points; its artwork carries the rounded corners.
Image {
    width: 38
    height: 38
    sourceSize: Qt.size(38, 38)
    fillMode: Image.PreserveAspectFit
    source: Resources.image("AppIcon")
}
