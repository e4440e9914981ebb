import QtQuick
import Varlo

// One header line of a mail: its label, then its value.
Column {
    property string label
    property string value
    property bool dark: Resources.dark

    width: parent ? parent.width : 358
    spacing: 8

    Text {
        width: parent.width
        text: parent.label + " " + parent.value
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 15
        color: Resources.color("label/primary", parent.dark)
    }
    Rectangle {
        width: parent.width
        height: 1
        color: Resources.color("fill/primary", parent.dark)
    }
}
