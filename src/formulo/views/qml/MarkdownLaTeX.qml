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
    // No wider than the width available: a wider table scrolls inside it.
    readonly property real contentWidth: availableWidth < 0 ? width : Math.min(availableWidth, measured.contentWidth)

    implicitHeight: list.rows.contentHeight

    // Wrapped at the width available to find the widest line; the rows shown
    // are laid out again at that line's width, so text aligned to the right
    // (right-to-left paragraphs) ends at the view's edge, not beyond it.
    AnswerRows {
        id: measured
        active: root.availableWidth >= 0
        layOutAtOnce: true
        text: root.text
        width: root.availableWidth
        fontSize: root.fontSize
        color: root.color
        linkColor: root.linkColor
    }

    MarkdownLaTeXList {
        id: list
        width: root.width
        height: root.height
        interactive: false
        layOutAtOnce: true
        wrapWidth: root.availableWidth < 0 ? -1 : Math.ceil(root.contentWidth)
        text: root.text
        fontSize: root.fontSize
        color: root.color
        linkColor: root.linkColor
    }
}
