import QtQuick
import Varlo

// A page's large title as a navigation bar shows it: large, bold, at the
// leading edge, heading the page's content and scrolling with it, until
// the bar takes the title inline (TitleBar).
Item {
    id: large

    property alias text: title.text
    property bool dark: Resources.dark

    width: parent ? parent.width : 0
    height: 52

    Text {
        id: title
        anchors { left: parent.left; leftMargin: 16; bottom: parent.bottom; bottomMargin: 8 }
        textFormat: Text.PlainText
        font.pixelSize: 34
        font.weight: Font.Bold
        color: Resources.color("label/primary", large.dark)
    }
}
