import QtQuick
import Formulo

// An answer as MarkdownLaTeX draws it, as a list that builds only the rows in
// sight: its paragraphs are split, typeset and laid out beforehand, where no
// frame waits for them, and tall texts come in bands.
ListView {
    id: root

    property string text
    property real fontSize: 17
    property color color: "black"
    property color linkColor: "#2f7cf6"
    // Room on each side of the rows, inside the list's width.
    property real sideInset: 0
    // Rows that would start at or below this are left out; negative: none are.
    property real maxHeight: -1
    // Off: nothing is laid out.
    property bool active: true
    // Where set (not negative), the rows wrap at this width, not the list's,
    // so a view can hug them (`rows.contentWidth`).
    property real wrapWidth: -1
    // On: laid out on the spot however long the answer.
    property bool layOutAtOnce: false
    readonly property alias rows: answerRows

    boundsBehavior: Flickable.StopAtBounds

    model: AnswerRows {
        id: answerRows
        text: root.text
        width: root.wrapWidth < 0 ? root.width - 2 * root.sideInset : root.wrapWidth
        fontSize: root.fontSize
        color: root.color
        linkColor: root.linkColor
        maxHeight: root.maxHeight
        active: root.active
        layOutAtOnce: root.layOutAtOnce
    }

    delegate: AnswerRowItem {
        id: rowView

        required property var answerRow

        row: answerRow
        width: root.width
        leftInset: root.sideInset
        color: root.color
        height: kind === AnswerRowItem.Kind.equationText && equation.item
                ? gapAbove + equation.item.height + gapBelow : implicitHeight

        // A text wider than the list (a table whose words cannot fit) is
        // dragged sideways.
        Loader {
            anchors.fill: parent
            active: rowView.kind === AnswerRowItem.Kind.text
                    && rowView.contentWidth > root.width - 2 * root.sideInset + 0.5
            sourceComponent: Flickable {
                objectName: "sidewaysRow"
                contentWidth: rowView.contentWidth + 2 * root.sideInset
                contentHeight: height
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                onContentXChanged: rowView.contentX = contentX
                Component.onCompleted: if (rowView.startsAtRight) contentX = Math.max(0, contentWidth - rowView.width)
            }
        }

        Loader {
            id: equation
            x: root.sideInset
            y: rowView.gapAbove
            width: root.width - 2 * root.sideInset
            active: rowView.kind !== AnswerRowItem.Kind.text
            sourceComponent: rowView.kind === AnswerRowItem.Kind.equationImage ? scroller : equationText
        }
    }

    // Made once for all rows: an equation reads its row through the loader.
    Component {
        id: scroller
        HorizontalImageScroller {
            image: parent ? parent.parent.image : undefined
            height: parent ? parent.parent.imageHeight : 0
            color: root.color
        }
    }

    Component {
        id: equationText
        Text {
            text: parent ? parent.parent.plainText : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: answerRows.font
            color: root.color
        }
    }
}
