import QtQuick
import Varlo

// The header above a group of rows, in its own case.
Text {
    property bool dark: Resources.dark

    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    font.pixelSize: 15
    font.weight: Font.DemiBold
    color: Resources.color("label/secondary", dark)
}
