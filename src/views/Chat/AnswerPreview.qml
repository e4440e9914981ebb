import QtQuick
import Formulo
import Varlo

// A long answer's first 190 points under its header, with "Read more" and a
// caption that both open the full answer.
Column {
    id: preview

    property AnyResponseViewModel model
    property bool dark: Resources.dark

    spacing: 8

    Rectangle {
        objectName: "answerPreview"
        width: preview.width
        height: content.height + 48
        radius: 18
        color: Resources.color("bg/Elevated/Secondary", preview.dark)

        Column {
            id: content
            x: 24
            y: 24
            width: parent.width - 48
            spacing: 8

            // The header and the body; "Read more" follows at the outer spacing.
            Column {
                width: parent.width
                spacing: 17

                TitleSection {
                    visible: preview.model.title.length > 0
                    title: preview.model.title
                    subtitle: preview.model.subtitle
                    dark: preview.dark
                }
                Rectangle {
                    visible: preview.model.title.length > 0
                    width: parent.width
                    height: 1
                    color: Resources.color("fill/primary", preview.dark)
                }
                Item {
                    objectName: "previewBody"
                    width: parent.width
                    height: Math.min(body.rows.contentHeight, body.maxHeight)
                    clip: true
                    // Only its first 190 points are laid out and built.
                    MarkdownLaTeXList {
                        id: body
                        width: parent.width
                        height: parent.height
                        interactive: false
                        maxHeight: 190
                        fontSize: 17
                        text: preview.model.answerBodyText
                        color: Resources.color("label/primary", preview.dark)
                    }
                }
            }
            Rectangle {
                objectName: "readMoreButton"
                width: parent.width
                height: 44
                radius: 6
                color: Resources.color("bg/Elevated/Tertiary", preview.dark)
                Accessible.role: Accessible.Button
                Accessible.name: readMore.text
                Text {
                    id: readMore
                    anchors.centerIn: parent
                    text: Texts.text("chat.readMore")
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: Resources.color("Tint/Primary", preview.dark)
                }
                ExclusiveTapHandler { onTapped: preview.model.readMore() }
            }
        }
    }

    TextButton {
        objectName: "previewCaption"
        label.leftPadding: 24
        label.wrapMode: Text.Wrap
        width: preview.width
        text: preview.model.previewCaption
        font.pixelSize: 11
        color: Resources.color("label/tertiary", preview.dark)
        onTapped: preview.model.openFromCaption()
    }
}
