import QtQuick
import Varlo

// One full-width button of a confirmation dialog.
Rectangle {
    id: button

    property string text
    property color textColor
    property bool bold: false
    property bool dark: Resources.dark
    signal tapped()

    width: parent ? parent.width : 300
    height: 50
    radius: 12
    color: Resources.color("bg/Elevated/Tertiary", dark)
    Accessible.role: Accessible.Button
    Accessible.name: text

    Text {
        anchors.centerIn: parent
        text: button.text
        font.pixelSize: 17
        font.weight: button.bold ? Font.DemiBold : Font.Normal
        color: button.textColor
    }
    ExclusiveTapHandler { onTapped: button.tapped() }
}
