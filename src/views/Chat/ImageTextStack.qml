import QtQuick
import Varlo

// A small tinted icon on its tile, then a text.
Row {
    id: stack

    property string text
    // An image resource's name.
    property string image
    property bool dark: Resources.dark

    spacing: 6

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        radius: 4
        color: Resources.color("fill/quaternary", stack.dark)
        ResourceImage {
            anchors.centerIn: parent
            name: stack.image
            tint: Resources.color("label/secondary", stack.dark)
        }
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: stack.text
        textFormat: Text.PlainText
        font.pixelSize: 15
        color: Resources.color("label/secondary", stack.dark)
    }
}
