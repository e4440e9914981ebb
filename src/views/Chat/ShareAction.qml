import QtQuick
import Varlo

// One row of the share sheet.
Rectangle {
    id: action

    property string text
    property bool dark: Resources.dark
    signal tapped()

    x: 16
    width: parent ? parent.width - 32 : 358
    height: 48
    radius: 10
    color: Resources.color("bg/Elevated/Secondary", dark)

    Accessible.role: Accessible.Button
    Accessible.name: text

    Text {
        anchors.verticalCenter: parent.verticalCenter
        x: 16
        text: action.text
        font.pixelSize: 17
        color: Resources.color("label/primary", action.dark)
    }

    ExclusiveTapHandler { onTapped: action.tapped() }
}
