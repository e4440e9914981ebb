import QtQuick
import Varlo

// The way to an open conversation with the tutor; the home screen lays its
// moving gradient border over it.
Item {
    id: button

    property bool dark: Resources.dark
    signal tapped()

    height: 62
    Accessible.role: Accessible.Button
    Accessible.name: label.text

    Rectangle {
        anchors.fill: parent
        anchors.margins: 2
        radius: 15
        color: Resources.color("bg/Elevated/Secondary", button.dark)
    }

    GradientText {
        id: label
        anchors.verticalCenter: parent.verticalCenter
        x: 18
        text: Texts.text("promptType.tutorPrompt")
        font.pixelSize: 17
        font.weight: Font.Medium
        font.letterSpacing: -0.4
        gradient: GradientText.Aurora
        dark: button.dark
    }

    ResourceImage {
        objectName: "tutorArrow"
        anchors.verticalCenter: parent.verticalCenter
        anchors.right: parent.right
        anchors.rightMargin: 18
        name: "Icons/Arrow"
        tint: Resources.color("label/primary", button.dark)
    }

    ExclusiveTapHandler { onTapped: button.tapped() }
}
