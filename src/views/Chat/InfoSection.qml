import QtQuick
import Varlo

// The number of words and the reading time of an answer.
Row {
    id: info

    property int wordCount
    // Whole minutes.
    property int readingTime
    property bool dark: Resources.dark
    readonly property string wordsText: Texts.wordCountText(wordCount)
    readonly property string readingTimeText: Texts.readingTimeText(readingTime)

    spacing: 18

    ImageTextStack {
        text: info.wordsText
        image: "EssayDetailed/size.x"
        dark: info.dark
    }
    ImageTextStack {
        text: info.readingTimeText
        image: "EssayDetailed/clock"
        dark: info.dark
    }
}
