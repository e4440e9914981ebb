import QtQuick
import Varlo

// Interim chat screen, wired as the finished one will be.
InterimScreen {
    property ChatViewModel viewModel
    property QtObject messagesViewModel
    property bool isReadOnly: false
    property bool isInTabBar: false
    // Called from the confirm button of the new-chat alert.
    property var newTutor: function() {}
    // function(parent: Item, resultAction: function(image)): the attachment camera.
    property var cameraView
    property string navigationTitle
    readonly property string idBottom: "idBottom"

    title: navigationTitle
    screenName: "ChatFrameView"
}
