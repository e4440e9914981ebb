import QtQuick
import Varlo

// The scan tab: the live picture, a photo and its crop frame, or a library
// image, handed to a new scan chat in a sheet. Always drawn dark. Asks the
// root view for the permission card when access is refused.
Rectangle {
    id: scan

    required property ScanViewModel viewModel
    required property ChatBuilder chatBuilder
    // The kind the scanned photo's chat opens with (a PromptType raw value).
    property string promptType: "scan"
    // Asks the root view for the camera-permission card.
    property var presentCameraPermission: function(presented) {}
    // The floating tab bar's height, kept clear below the controls.
    readonly property real tabBarInset: 80

    // The scanned photo of the chat sheet, which is made anew for every hand-over.
    property bool scanPresented: false
    property var scanModel

    color: "black"

    ScanScreen {
        id: logic
        objectName: "scanScreen"
        viewModel: scan.viewModel
        onPermissionRequested: scan.presentCameraPermission(true)
        onHandedOver: scanModel => {
            scan.scanModel = scanModel;
            scan.scanPresented = true;
        }
    }

    Component.onCompleted: viewModel.start()
    Component.onDestruction: viewModel.stop()

    ScanFrameView {
        objectName: "scanFrameView"
        anchors { fill: parent; topMargin: 56; bottomMargin: 96 + scan.tabBarInset }
        viewModel: scan.viewModel
        screen: logic
    }

    ScanControls {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: scan.tabBarInset }
        viewModel: scan.viewModel
        screen: logic
    }

    // Over everything, tab bar included.
    Sheet {
        objectName: "scanChatSheet"
        parent: scan.Window.window ? scan.Window.window.contentItem : scan
        z: 10
        showsCloseButton: false
        presented: scan.scanPresented
        onDismissed: scan.scanPresented = false
        build: parent => scan.chatBuilder.makeScan(parent, scan.promptType, scan.scanModel)
    }
}
