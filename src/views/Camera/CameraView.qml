import QtQuick
import Varlo

// Interim attachment camera.
InterimScreen {
    // Receives the finished photo.
    property var resultAction: function(image) {}

    title: Texts.text("typeView.scan")
    screenName: "CameraView"
}
