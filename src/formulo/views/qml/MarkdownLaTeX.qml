import QtQuick
import Formulo

// An answer: each paragraph shown as Markdown, or as typeset TeX when it
// holds an equation; 8 points between paragraphs.
Column {
    id: root

    property string text
    property real fontSize: 17
    property color color: "black"
    property color linkColor: "#2f7cf6"

    spacing: 8

    Repeater {
        model: MarkdownLaTeXBlocks { text: root.text }

        delegate: Loader {
            id: row

            required property string text
            required property bool isLaTeX

            width: root.width
            sourceComponent: isLaTeX ? latexRow : markdownRow

            Component {
                id: latexRow

                Item {
                    implicitHeight: latex.implicitHeight + 8

                    LaTeX {
                        id: latex
                        width: parent.width
                        latex: row.text
                        fontSize: root.fontSize
                        color: root.color
                    }
                }
            }

            Component {
                id: markdownRow

                MarkdownView {
                    text: row.text
                    fontSize: root.fontSize
                    color: root.color
                    linkColor: root.linkColor
                }
            }
        }
    }
}
