import QtQuick
import Varlo

// The view finder: the live picture under a grid, or the photo taken with
// the crop frame, whose corners the user drags. Tells the view model and the
// crop frame its size whenever that changes.
Item {
    id: finder

    required property ScanViewModel viewModel
    required property ScanScreen screen
    readonly property bool shouldShowCroppingFrame: viewModel.hasPhoto

    clip: true

    CropFrame {
        id: cropFrame
        onCroppingRectChanged: finder.screen.croppingRect = croppingRect
    }

    function updateSize() {
        if (width <= 0 || height <= 0)
            return;
        viewModel.viewFinderFrame = Qt.size(width, height);
        cropFrame.updateMaximumFrame(Qt.size(width, height));
    }
    onWidthChanged: updateSize()
    onHeightChanged: updateSize()
    Component.onCompleted: updateSize()

    ImageFill {
        objectName: "viewFinderImage"
        anchors.fill: parent
        Accessible.role: Accessible.Graphic
        Accessible.name: Texts.wording("Capture device feed")
        image: finder.viewModel.hasPhoto ? finder.viewModel.photoTaken : finder.viewModel.cameraImage
    }

    Image {
        anchors.fill: parent
        visible: !finder.shouldShowCroppingFrame
        source: Resources.image("Scan/Grid")
        sourceSize: Qt.size(width, height)
        fillMode: Image.PreserveAspectCrop
    }

    RoundedCornerMask {
        anchors.fill: parent
        radius: 12
    }

    CroppingFrame {
        id: croppingFrame
        objectName: "croppingFrame"
        visible: finder.shouldShowCroppingFrame
        x: cropFrame.croppingRect.x
        y: cropFrame.croppingRect.y
        width: cropFrame.croppingRect.width
        height: cropFrame.croppingRect.height

        // The corners reach beyond the frame; so does the grip.
        MouseArea {
            anchors { fill: parent; margins: -16 }
            enabled: finder.shouldShowCroppingFrame
            property point start
            onPressed: mouse => start = mapToItem(null, mouse.x, mouse.y)
            onPositionChanged: mouse => {
                cropFrame.viewFinderOrigin = finder.mapToItem(null, 0, 0);
                cropFrame.dragChanged(start, mapToItem(null, mouse.x, mouse.y));
            }
            onReleased: cropFrame.dragEnded()
            onCanceled: cropFrame.dragEnded()
        }
    }
}
