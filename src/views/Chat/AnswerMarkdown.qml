import QtQuick
import Varlo

// An answer's text drawn at 17 points, as every answer view shows it.
Text {
    textFormat: Text.MarkdownText
    wrapMode: Text.Wrap
    font.pixelSize: 17
}
