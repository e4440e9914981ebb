import QtQuick
import Varlo

// The centred line under the why row: the text, the logo and "ChatGPT".
Item {
    id: footer

    property bool dark: Resources.dark
    readonly property color foreground: Resources.color("label/secondary", dark)

    width: parent ? parent.width : 390
    implicitHeight: line.implicitHeight

    Row {
        id: line
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 1

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: Texts.wording("varlo is powered by ")
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.Medium
            color: footer.foreground
        }
        Image {
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            sourceSize: Qt.size(16, 16)
            source: Resources.image("Icons/ChatGPT", footer.foreground)
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: Texts.wording("ChatGPT")
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.Medium
            color: footer.foreground
        }
    }
}
