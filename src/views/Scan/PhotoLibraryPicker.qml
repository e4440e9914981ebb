import QtQuick
import Qt.labs.folderlistmodel
import Varlo

// The photo library: the images of one folder, one to a row, its folders
// first. A folder's row goes into it and the back control up to its parent;
// an image's row picks it. Cancel picks nothing.
Item {
    id: picker

    required property url startFolder
    // File name patterns of the images offered ("*.jpg", …).
    required property var nameFilters
    property bool dark: Resources.dark
    // The folder shown. FolderListModel tells of its own folder and parent
    // folder only once it has read them, so the picker keeps its own.
    property url folder: startFolder
    readonly property url parentFolder: rows.parentFolder(folder)

    signal picked(url file)
    signal canceled()

    objectName: "photoLibraryDialog"

    FolderListModel {
        id: folderModel
        folder: picker.folder
        nameFilters: picker.nameFilters
        caseSensitive: false
        showDirsFirst: true
        showDotAndDotDot: false
        sortCaseSensitive: false
    }

    PhotoFolderRows {
        id: rows
        sourceModel: folderModel
    }

    Item {
        id: header
        width: parent.width
        y: 16
        height: 44

        TextButton {
            objectName: "photoLibraryCancelButton"
            dismisses: true
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            label.padding: 6
            text: Texts.text("shared.cancel")
            font.pixelSize: 17
            color: Resources.color("Tint/Primary", picker.dark)
            onTapped: picker.canceled()
        }

        Text {
            objectName: "photoLibraryTitle"
            anchors.centerIn: parent
            width: parent.width - 2 * 110
            horizontalAlignment: Text.AlignHCenter
            text: rows.folderName(picker.folder)
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: Resources.color("label/primary", picker.dark)
        }
    }

    Item {
        id: bar
        anchors.top: header.bottom
        width: parent.width
        height: 40

        Row {
            objectName: "photoLibraryUpButton"
            visible: picker.parentFolder.toString() !== ""
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            width: Math.min(implicitWidth, bar.width - filterLabel.width - 40)
            spacing: 2

            Accessible.role: Accessible.Button
            Accessible.name: upText.text

            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 24
                height: 24
                rotation: 180
                sourceSize: Qt.size(24, 24)
                source: Resources.image("Icons/chevronRight", Resources.color("Tint/Primary", picker.dark))
            }
            Text {
                id: upText
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, bar.width - filterLabel.width - 80)
                text: rows.folderName(picker.parentFolder)
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                font.pixelSize: 17
                color: Resources.color("Tint/Primary", picker.dark)
            }

            ExclusiveTapHandler { onTapped: picker.folder = picker.parentFolder }
        }

        Text {
            id: filterLabel
            objectName: "photoLibraryFilter"
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            text: Texts.text("photoLibrary.images")
            font.pixelSize: 15
            color: Resources.color("label/secondary", picker.dark)
        }
    }

    Rectangle {
        id: separator
        anchors.top: bar.bottom
        width: parent.width
        height: 0.5
        color: Resources.color("fill/primary", picker.dark)
    }

    ListView {
        id: list
        objectName: "photoLibraryList"
        anchors { top: separator.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        clip: true
        model: rows
        boundsBehavior: Flickable.StopAtBounds
        delegate: PhotoLibraryRow {
            width: ListView.view.width
            dark: picker.dark
            onTapped: {
                if (fileIsDir)
                    picker.folder = fileUrl;
                else
                    picker.picked(fileUrl);
            }
        }
    }

    Text {
        objectName: "photoLibraryEmpty"
        visible: folderModel.status === FolderListModel.Ready && list.count === 0
        anchors { top: separator.bottom; topMargin: 32; horizontalCenter: parent.horizontalCenter }
        text: Texts.text("photoLibrary.empty")
        font.pixelSize: 15
        color: Resources.color("label/secondary", picker.dark)
    }
}
