import QtQuick
import Varlo

// Plain text in a bubble: as wide as its widest line, wrapping at maxWidth.
Text {
    id: label

    property real maxWidth: 300

    // Text's own implicit width runs the lines together.
    readonly property real widestLine: {
        let widest = 0
        for (const line of text.split(/\r\n|\r|\n|\u2028|\u2029/))
            widest = Math.max(widest, metrics.advanceWidth(line))
        return widest
    }

    width: Math.min(Math.ceil(widestLine) + 1, maxWidth)
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    font.pixelSize: 17

    FontMetrics {
        id: metrics
        font: label.font
    }
}
