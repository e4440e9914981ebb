import QtQuick
import Varlo

// The home tab: the logo, a greeting, the grid of task kinds and the tutor
// button. What a tap leads to is the root view's decision: a chat sheet
// through `selectedPrompt`, the scan tab through `scanTapAction`, the tutor tab
// through `tutorTapAction`.
Rectangle {
    id: view

    // A CategoryModel value, or -1 for none; the root opens a chat sheet while it holds one.
    property int selectedPrompt: -1
    property var scanTapAction: function(category) {}
    property var tutorTapAction: function() {}
    property bool dark: Resources.dark

    width: parent ? parent.width : 390
    height: parent ? parent.height : 844
    color: Resources.color("bg/Base/Primary", dark)

    TypeViewModel {
        id: routing
        onPromptSelected: (category) => view.selectedPrompt = category
        onScanTapped: (category) => view.scanTapAction(category)
        onTutorTapped: view.tutorTapAction()
    }

    Column {
        id: content
        width: parent.width

        Item { width: 1; height: 20 }
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            source: Resources.image("VarloLogo")
        }
        Item { width: 1; height: 32 }

        Column {
            x: 24
            width: parent.width - 48
            spacing: 8

            ChatBubble {
                id: greeting
                objectName: "greeting"
                isBase: true
                dark: view.dark
                x: -7
                width: parent.width + 7
                BubbleText {
                    maxWidth: greeting.contentMaxWidth
                    text: Texts.text("typeView.Greeting")
                    font.pixelSize: 15
                    font.weight: Font.Medium
                    font.letterSpacing: -0.4
                    color: greeting.foreground
                }
            }

            TypePrompts {
                width: parent.width
                dark: view.dark
                onPromptSelected: (category) => routing.selectCategory(category)
                tileData: (category) => routing.category(category)
            }
        }
    }

    TutorButton {
        objectName: "tutorButton"
        x: 16
        width: parent.width - 32
        y: Math.max(content.height + 8, parent.height - height - 16)
        dark: view.dark
        onTapped: routing.selectTutor()
    }
}
