import QtQuick
import Varlo

// Stands in for a screen that is not built yet: its title and the name of
// the screen it stands for.
Rectangle {
    id: screen

    property string title
    property string screenName
    property bool dark: Resources.dark

    color: Resources.color("bg/Base/Primary", dark)

    Column {
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 8

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: screen.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 28
            font.weight: Font.DemiBold
            color: Resources.color("label/primary", screen.dark)
        }

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: screen.screenName
            textFormat: Text.PlainText
            font.pixelSize: 15
            color: Resources.color("label/secondary", screen.dark)
        }
    }
}
