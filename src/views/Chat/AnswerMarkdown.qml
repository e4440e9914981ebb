import QtQuick
import Formulo
import Varlo

// An answer's text as the renderer lays it out, at 17 points.
MarkdownLaTeX {
    id: answer

    // About the width of the text left unwrapped, for bubbles that hug it.
    readonly property real naturalWidth: measure.implicitWidth + 2

    fontSize: 17

    Text {
        id: measure
        visible: false
        text: answer.text
        textFormat: Text.MarkdownText
        font.pixelSize: answer.fontSize
    }
}
