import QtQuick
import Varlo

// The page on the benefits of studying with the app: an introduction and
// six sections; its close button dismisses the sheet it is shown in.
Rectangle {
    id: page

    property bool dark: Resources.dark
    readonly property var sections: [
        ["whyVarlo.personalizedAssistance", "whyVarlo.personalizedSupport"],
        ["whyVarlo.improvedWritingSkills", "whyVarlo.appCanAssist"],
        ["whyVarlo.efficientTimeManagement", "whyVarlo.automatingAspects"],
        ["whyVarlo.reducedStress", "whyVarlo.approachChallengingTasks"],
        ["whyVarlo.promotesIndependentLearning", "whyVarlo.valuableSupport"],
        ["whyVarlo.prepDigitalAge", "whyVarlo.aiPower"]
    ]

    color: Resources.color("bg/Elevated/Grouped/Primary", dark)

    // The bar's row of tools; the title in the large display heads the content.
    TitleBar {
        id: navigationBar
        objectName: "whyTitleBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 56
        z: 1
        title: Texts.text("whyVarlo.title")
        flickable: scroll
        dark: page.dark

        ToolbarDismissXButton {
            objectName: "whyCloseButton"
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            dark: page.dark
        }
    }

    Flickable {
        id: scroll
        objectName: "whyScroll"
        anchors { left: parent.left; right: parent.right; top: navigationBar.bottom; bottom: parent.bottom }
        contentHeight: largeTitle.height + content.height + 32
        clip: true

        LargeTitle {
            id: largeTitle
            objectName: "whyTitle"
            text: navigationBar.title
            dark: page.dark
        }

        Column {
            id: content
            y: largeTitle.height
            width: parent.width
            spacing: 20

            Item {
                width: content.width
                height: introduction.height + 24

                GradientText {
                    id: introduction
                    objectName: "whyIntroduction"
                    x: 16
                    y: 24
                    width: parent.width - 32
                    text: Texts.text("whyVarlo.learningJourney")
                    font.family: Qt.application.font.family
                    font.pixelSize: 20
                    font.weight: Font.Medium
                    gradient: GradientText.Aurora
                    dark: page.dark
                }
            }

            Repeater {
                model: page.sections

                FormSection {
                    required property var modelData
                    header: Texts.text(modelData[0])
                    rowColor: Resources.color("bg/Elevated/Grouped/Secondary", page.dark)
                    dark: page.dark

                    Text {
                        width: parent.width
                        padding: 16
                        text: Texts.text(modelData[1])
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 17
                        color: Resources.color("label/primary", page.dark)
                    }
                }
            }
        }
    }
}
