import QtQuick
import Varlo

// The home tab: the logo, a greeting, the grid of task kinds and the tutor
// button. What a tap leads to is the root view's decision: a chat sheet
// through `selectPrompt`, the scan tab through `scanTap` (both given the
// category's raw value), the tutor tab through `tutorTap`.
Item {
    id: view

    property var selectPrompt: function(category) {}
    property var scanTap: function(category) {}
    property var tutorTap: function() {}
    property bool dark: Resources.dark
    // True while a sheet covers the screen: nothing on it needs to move.
    property bool covered: false
    // Set by the root view once the launch has settled: the frame that first
    // shows the screen is spared making the texture below.
    property bool layered: false

    width: parent ? parent.width : 390
    height: parent ? parent.height : 844

    TypeViewModel {
        id: routing
        onPromptSelected: (category) => view.selectPrompt(routing.category(category).rawValue)
        onScanTapped: (category) => view.scanTap(routing.category(category).rawValue)
        onTutorTapped: view.tutorTap()
    }

    // All but the border stands still: drawn once into a texture, it is not
    // drawn again on every frame of the border's motion. The software scene
    // graph repaints only what changed anyway (and loses such a texture at
    // device pixel ratio 2).
    Rectangle {
        id: page
        anchors.fill: parent
        color: Resources.color("bg/Base/Primary", view.dark)
        layer.enabled: view.layered && GraphicsInfo.api !== GraphicsInfo.Software

        Column {
            id: content
            width: parent.width

            Item { width: 1; height: 20 }
            ResourceImage {
                objectName: "appLogo"
                anchors.horizontalCenter: parent.horizontalCenter
                name: "VarloLogo"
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
            id: tutorButton
            objectName: "tutorButton"
            x: 16
            width: parent.width - 32
            y: Math.max(content.height + 8, parent.height - height - 16)
            dark: view.dark
            onTapped: routing.selectTutor()
        }
    }

    AnimatedGradientBorderView {
        objectName: "tutorButtonBorder"
        x: tutorButton.x
        y: tutorButton.y
        width: tutorButton.width
        height: tutorButton.height
        dark: view.dark
        running: !view.covered
    }
}
