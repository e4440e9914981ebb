import QtQuick
import Varlo

// Interim camera-permission card.
InterimScreen {
    // Sets the root view's isCameraPermissionPresented.
    property var setPresented: function(presented) {}

    implicitHeight: 320
    radius: 24
    screenName: "PermissionView"
}
