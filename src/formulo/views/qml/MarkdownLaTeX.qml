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
    // Where set (not negative), the paragraphs wrap at this width and take
    // the width of their widest line, `contentWidth`: give that to `width`
    // for a view that hugs its text. Otherwise they take `width`.
    property real availableWidth: -1
    readonly property real contentWidth: availableWidth < 0 ? width : rows.widest()

    spacing: 8

    Repeater {
        id: rows

        // Rows made after the count changed count too: the width reads it.
        property int made: 0

        function widest() {
            let widest = 0
            for (let i = 0; made > 0 && i < count; ++i) {
                const row = itemAt(i)
                if (row)
                    widest = Math.max(widest, row.contentWidth)
            }
            return widest
        }

        onItemAdded: made++

        model: MarkdownLaTeXBlocks { text: root.text }

        delegate: Loader {
            id: row

            required property string text
            required property bool isLaTeX

            readonly property real contentWidth: item ? item.contentWidth : 0

            width: root.availableWidth < 0 ? root.width : Math.ceil(root.contentWidth)
            // A typeset paragraph keeps 8 points more below it.
            height: item ? item.implicitHeight + (isLaTeX ? 8 : 0) : 0
            sourceComponent: isLaTeX ? latexRow : markdownRow
        }
    }

    // Made once for all rows: a row's item reads its text from the row.
    Component {
        id: latexRow

        LaTeX {
            availableWidth: root.availableWidth
            latex: parent ? parent.text : ""
            fontSize: root.fontSize
            color: root.color
        }
    }

    Component {
        id: markdownRow

        MarkdownView {
            availableWidth: root.availableWidth
            text: parent ? parent.text : ""
            fontSize: root.fontSize
            color: root.color
            linkColor: root.linkColor
        }
    }
}
