import QtQuick
import Varlo

// The chat's attachment camera: like the scan tab, but the cropped photo or
// library image goes back to the chat through `resultAction`, and the screen
// closes itself. Shows its own permission card. Always drawn dark.
Rectangle {
    id: camera

    required property ScanViewModel viewModel
    required property PermissionCard permissionCard
    // Receives the finished photo.
    property var resultAction: function(image) {}
    property bool isCameraPermissionPresented: false
    // Closes the cover showing the screen: the nearest one that can dismiss it.
    property var dismiss: function() {
        for (let item = camera.parent; item; item = item.parent) {
            if (typeof item.dismissScreen === "function") {
                item.dismissScreen();
                return;
            }
        }
    }

    width: parent ? parent.width : 390
    height: parent ? parent.height : 844
    color: "black"

    ScanScreen {
        id: logic
        objectName: "scanScreen"
        viewModel: camera.viewModel
        onPermissionRequested: camera.isCameraPermissionPresented = true
        onHandedOver: scanModel => camera.resultAction(scanModel.image)
        onFinished: camera.dismiss()
    }

    Component.onCompleted: viewModel.start()
    Component.onDestruction: viewModel.stop()

    Item {
        id: bar
        width: parent.width
        height: 52

        ToolbarXButton {
            objectName: "cameraCloseButton"
            anchors { verticalCenter: parent.verticalCenter; right: parent.right; rightMargin: 16 }
            dark: true
            action: function() { camera.dismiss(); }
        }
    }

    ScanFrameView {
        id: frameView
        objectName: "scanFrameView"
        anchors { fill: parent; topMargin: bar.height; bottomMargin: 96 }
        viewModel: camera.viewModel
        screen: logic
    }

    ScanControls {
        id: controls
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        viewModel: camera.viewModel
        screen: logic
    }

    PermissionOverlay {
        objectName: "cameraPermissionOverlay"
        anchors.fill: parent
        presented: camera.isCameraPermissionPresented
        backdropColor: camera.color
        backdrops: [bar, frameView, controls]
        build: parent => permissionView.createObject(parent)
    }

    Component {
        id: permissionView
        PermissionView {
            card: camera.permissionCard
            setPresented: presented => camera.isCameraPermissionPresented = presented
        }
    }
}
