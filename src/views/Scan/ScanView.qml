import QtQuick
import Varlo

// Interim scan screen.
InterimScreen {
    // The kind the scanned photo's chat opens with (a PromptType raw value).
    property string promptType
    // Asks the root view for the camera-permission card.
    property var presentCameraPermission: function(presented) {}
    // function(parent: Item, promptType: string, image): the chat for a scanned photo.
    property var chatBuilder

    title: Texts.text("typeView.scan")
    screenName: "ScanView"
}
