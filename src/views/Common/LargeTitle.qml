import QtQuick
import Varlo

// A page's title as a navigation bar shows it at the top of the page: large,
// bold, at the leading edge.
Text {
    property bool dark: Resources.dark

    textFormat: Text.PlainText
    font.pixelSize: 34
    font.weight: Font.Bold
    color: Resources.color("label/primary", dark)
}
