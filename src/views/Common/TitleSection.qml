import QtQuick
import Varlo

// A large gradient title, with the subtitle below it when there is one.
// Both texts come already localised.
Column {
    id: section

    property string title
    property string subtitle
    property bool dark: Resources.dark

    width: parent ? parent.width : implicitWidth
    spacing: 4

    GradientText {
        width: Math.min(implicitWidth, section.width)
        text: section.title
        font.family: Qt.application.font.family
        font.pixelSize: 28
        font.weight: Font.DemiBold
        gradient: GradientText.Mint
        dark: section.dark
    }

    Text {
        objectName: "subtitle"
        width: section.width
        visible: section.subtitle.length > 0
        text: Strings.capitalized(section.subtitle)
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 15
        color: Resources.color("label/secondary", section.dark)
    }
}
