import QtQuick
import Varlo

// An answer in a plain rounded bubble, without a tail.
Item {
    id: bubble

    property string text
    property bool isUserMessage: false
    property bool dark: Resources.dark

    width: parent ? parent.width : implicitWidth
    implicitHeight: card.height

    Rectangle {
        id: card
        anchors.right: bubble.isUserMessage ? parent.right : undefined
        anchors.left: bubble.isUserMessage ? undefined : parent.left
        width: Math.max(44, answer.width + 24)
        height: Math.max(44, answer.height + 24)
        radius: 18
        color: bubble.isUserMessage ? Resources.color("Tint/Primary", bubble.dark)
                                    : Resources.color("bg/Elevated/Secondary", bubble.dark)

        AnswerMarkdown {
            id: answer
            anchors.centerIn: parent
            availableWidth: Math.max(20, bubble.width - 56 - 8 - 24)
            width: Math.ceil(contentWidth)
            text: bubble.text
            color: bubble.isUserMessage ? "#ffffff" : Resources.color("label/primary", bubble.dark)
        }
    }
}
