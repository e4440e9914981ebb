import QtQuick
import Varlo

// Flash (or discard), the shutter (or use photo) and the photo library.
Row {
    id: row

    required property ScanViewModel viewModel
    required property ScanScreen screen
    property bool libraryPresented: false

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
        ExclusiveTapHandler { onTapped: row.libraryPresented = true }
    }

    // The photo library, over everything (the attachment camera's cover
    // included) and built only while it is open; the holder takes no room in the row.
    Item {
        id: libraryHolder

        Sheet {
            id: librarySheet
            objectName: "photoLibrarySheet"
            parent: row.Window.window ? row.Window.window.contentItem : libraryHolder
            z: 30
            showsCloseButton: false
            presented: row.libraryPresented
            onDismissed: row.libraryPresented = false
            content: Component {
                PhotoLibraryPicker {
                    startFolder: row.screen.libraryFolder
                    nameFilters: row.screen.libraryNameFilters
                    dark: librarySheet.dark
                    onPicked: file => {
                        row.libraryPresented = false;
                        row.screen.pickLibraryImage(file);
                    }
                    onCanceled: row.libraryPresented = false
                }
            }
        }
    }
}
