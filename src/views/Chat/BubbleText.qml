import QtQuick
import Varlo

// Plain text in a bubble: as wide as it runs, wrapping at maxWidth.
Text {
    id: label

    property real maxWidth: 300

    width: Math.min(Math.ceil(metrics.advanceWidth) + 1, maxWidth)
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    font.pixelSize: 17

    TextMetrics {
        id: metrics
        font: label.font
        text: label.text
    }
}
