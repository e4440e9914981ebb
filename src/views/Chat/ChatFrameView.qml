import QtQuick
import Varlo

// Interim chat screen, wired as the finished one will be.
InterimScreen {
    property ChatViewModel viewModel
    property MessagesViewModel messagesViewModel
    property bool isReadOnly: false
    property bool isInTabBar: false
    // Called from the confirm button of the new-chat alert.
    property var newTutor: function() {}
    // function(parent: Item, resultAction: function(image)): the attachment camera.
    property var cameraView
    readonly property string navigationTitle: messagesViewModel ? messagesViewModel.navigationTitle : ""
    readonly property string idBottom: "idBottom"

    title: navigationTitle.length > 0 ? navigationTitle : Texts.text("typeView.tutor")
    screenName: "ChatFrameView"
}
