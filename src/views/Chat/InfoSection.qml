import QtQuick
import Varlo

// The number of words and the reading time of an answer.
Row {
    id: info

    property string wordsText
    property string readingTimeText
    property bool dark: Resources.dark

    spacing: 18

    Repeater {
        model: [{ text: info.wordsText, image: "EssayDetailed/size.x" },
                { text: info.readingTimeText, image: "EssayDetailed/clock" }]
        Row {
            spacing: 6
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                radius: 4
                color: Resources.color("fill/quaternary", info.dark)
                ResourceImage {
                    anchors.centerIn: parent
                    name: modelData.image
                    tint: Resources.color("label/secondary", info.dark)
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: modelData.text
                textFormat: Text.PlainText
                font.pixelSize: 15
                color: Resources.color("label/secondary", info.dark)
            }
        }
    }
}
