import QtQuick
import Varlo

// One entry of the photo library: a folder (with a chevron) or an image, its
// name on one line and its size and date on a line of their own.
Item {
    id: row

    required property string fileName
    required property url fileUrl
    required property bool fileIsDir
    required property string fileDetails
    property bool dark: Resources.dark

    signal tapped()

    objectName: fileIsDir ? "photoLibraryFolder" : "photoLibraryFile"
    implicitHeight: texts.implicitHeight + 20

    Accessible.role: Accessible.Button
    Accessible.name: fileName

    Column {
        id: texts
        anchors {
            left: parent.left; leftMargin: 16
            right: chevron.visible ? chevron.left : parent.right; rightMargin: 16
            verticalCenter: parent.verticalCenter
        }
        spacing: 2

        Text {
            objectName: "photoLibraryName"
            width: parent.width
            text: row.fileName
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            font.pixelSize: 17
            color: Resources.color("label/primary", row.dark)
        }
        Text {
            objectName: "photoLibraryDetails"
            visible: !row.fileIsDir
            width: parent.width
            text: row.fileDetails
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 13
            color: Resources.color("label/secondary", row.dark)
        }
    }

    Image {
        id: chevron
        visible: row.fileIsDir
        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        width: 24
        height: 24
        sourceSize: Qt.size(24, 24)
        source: Resources.image("Icons/chevronRight", Resources.color("label/secondary", row.dark))
    }

    Rectangle {
        anchors { left: texts.left; right: parent.right; bottom: parent.bottom }
        height: 0.5
        color: Resources.color("fill/primary", row.dark)
    }

    ExclusiveTapHandler { onTapped: row.tapped() }
}
