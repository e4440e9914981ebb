import QtQuick
import Formulo

// An answer: each paragraph shown as Markdown, or as typeset TeX when it
// holds an equation; 8 points between paragraphs. Laid out at once, and
// drawn as the answer list draws it, every row built: a row draws its laid-
// out text itself, so no paragraph is parsed or laid out again here.
Item {
    id: root

    property string text
    property real fontSize: 17
    property color color: "black"
    property color linkColor: "#2f7cf6"
    // Where set (not negative), the paragraphs wrap at this width and take
    // the width of their widest line, `contentWidth`: give that to `width`
    // for a view that hugs its text. Otherwise they take `width`.
    property real availableWidth: -1
    readonly property real contentWidth: availableWidth < 0 ? width : list.rows.contentWidth

    implicitHeight: list.rows.contentHeight

    MarkdownLaTeXList {
        id: list
        width: root.width
        height: root.height
        interactive: false
        layOutAtOnce: true
        wrapWidth: root.availableWidth
        text: root.text
        fontSize: root.fontSize
        color: root.color
        linkColor: root.linkColor
    }
}
