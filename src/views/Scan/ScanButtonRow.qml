import QtQuick
import QtQuick.Dialogs
import Varlo

// Flash (or discard), the shutter (or use photo) and the photo library. The
// library is a file dialog of images, made when it opens.
Row {
    id: row

    required property ScanViewModel viewModel
    required property ScanScreen screen
    // The open photo library, if any.
    property FileDialog library: null

    spacing: 0

    Image {
        id: leftButton
        objectName: "leftButton"
        width: 120
        height: 72
        sourceSize: Qt.size(120, 72)
        source: Resources.image(row.screen.leftButtonImage)
        opacity: row.screen.leftButtonOpacity
        ExclusiveTapHandler {
            enabled: row.screen.leftButtonEnabled
            onTapped: row.screen.tapLeftButton()
        }
    }

    Image {
        id: shutter
        objectName: "shutterButton"
        width: 80
        height: 80
        anchors.verticalCenter: parent.verticalCenter
        sourceSize: Qt.size(80, 80)
        source: Resources.image(row.screen.shutterImage)
        ExclusiveTapHandler {
            enabled: row.screen.shutterEnabled
            // Pressed however far the finger moves; only a release inside takes the photo.
            onPressedChanged: row.screen.shutterButtonPressed = pressed
            onCanceled: row.screen.shutterButtonPressed = false
            onTapped: row.screen.tapShutter()
        }
    }

    Image {
        objectName: "libraryButton"
        width: 120
        height: 72
        sourceSize: Qt.size(120, 72)
        source: Resources.image("Scan/ImageSelection")
        ExclusiveTapHandler { onTapped: row.openLibrary() }
    }

    function openLibrary() {
        if (row.library)
            return;
        row.library = libraryDialog.createObject(row);
        row.library.open();
    }

    function closeLibrary() {
        row.library.destroy();
        row.library = null;
    }

    Component {
        id: libraryDialog
        FileDialog {
            objectName: "photoLibraryDialog"
            fileMode: FileDialog.OpenFile
            currentFolder: row.screen.libraryFolder
            nameFilters: ["Images (*.jpg *.jpeg *.png *.heic *.heif *.webp *.gif *.bmp *.tif *.tiff)"]
            onAccepted: {
                row.screen.pickLibraryImage(selectedFile);
                row.closeLibrary();
            }
            onRejected: row.closeLibrary()
        }
    }
}
