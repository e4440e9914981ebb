import QtQuick
import Varlo

// The demo chat: two tutor and two student bubbles and the finished essay's
// card, appearing one by one, 0.35 s apart. Each rises from the page's bottom
// edge and fades in; a bubble also grows from 0.8 about its tail's corner.
Item {
    id: page

    property int animationStage: 0
    property bool dark: Resources.dark
    readonly property var messages: [
        {key: "onboarding.anyTopic.message.assistant1", user: false},
        {key: "onboarding.anyTopic.message.user1", user: true},
        {key: "onboarding.anyTopic.message.assistant2", user: false},
        {key: "onboarding.anyTopic.message.user2", user: true}
    ]

    Timer {
        objectName: "stageTimer"
        interval: 350
        repeat: true
        running: page.animationStage < 5
        onTriggered: page.animationStage += 1
    }

    Column {
        width: parent.width
        spacing: 12

        Repeater {
            model: page.messages

            ChatBubble {
                id: bubble
                required property var modelData
                required property int index
                objectName: "demoBubble" + index
                width: parent.width
                isUserMessage: modelData.user
                visible: page.animationStage >= index + 1
                dark: page.dark
                transformOrigin: isUserMessage ? Item.BottomRight : Item.BottomLeft
                opacity: entry.progress
                scale: 0.8 + 0.2 * entry.progress
                transform: Translate { y: (1 - entry.progress) * (page.height - bubble.y) }

                DemoEntry { id: entry; shown: bubble.visible }

                BubbleText {
                    maxWidth: bubble.contentMaxWidth
                    text: Texts.text(bubble.modelData.key)
                    color: bubble.foreground
                }
            }
        }

        Rectangle {
            id: resultCard
            objectName: "demoResultCard"
            visible: page.animationStage >= 5
            width: parent.width
            height: card.implicitHeight + 24 + 72
            opacity: cardEntry.progress
            transform: Translate { y: (1 - cardEntry.progress) * (page.height - resultCard.y) }

            DemoEntry { id: cardEntry; shown: resultCard.visible }
            radius: 18
            readonly property color base: Resources.color("bg/Base/Primary", page.dark)
            // Fades out towards its bottom.
            gradient: Gradient {
                GradientStop { position: 0; color: resultCard.base }
                GradientStop { position: 0.5; color: resultCard.base }
                GradientStop { position: 1; color: Qt.rgba(resultCard.base.r, resultCard.base.g, resultCard.base.b, 0) }
            }

            Column {
                id: card
                x: 24
                y: 24
                width: parent.width - 48

                GradientText {
                    width: parent.width
                    text: Texts.text("onboarding.anyTopic.message.result.title")
                    font.family: Qt.application.font.family
                    font.pixelSize: 28
                    font.weight: Font.DemiBold
                    gradient: GradientText.MintDiagonal
                    dark: page.dark
                }
                Text {
                    width: parent.width
                    text: Texts.text("onboarding.anyTopic.message.result.subtitle")
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    color: Resources.color("label/secondary", page.dark)
                }
            }
        }
    }
}
