import QtQuick
import QtQuick.Layouts
import Formulo

// The typeset blocks of a LaTeX view as rows: a lone display equation gets
// a row of its own, between its two number slots, scrolling sideways when
// wider than the view; every other block is running text.
Column {
    id: root

    property var blocks
    // Points; 0 stands for the body text style.
    property real fontSize: 0
    property color color: "black"
    property real lineSpacing: 0

    spacing: lineSpacing + 4

    Repeater {
        model: ComponentBlockRows {
            id: rows
            blocks: root.blocks
            fontSize: root.fontSize
            imageRenderingMode: root.LaTeXSettings.imageRenderingMode
            errorMode: root.LaTeXSettings.errorMode
        }

        delegate: Loader {
            id: row

            required property string kind
            required property var block
            required property var image
            required property real imageHeight
            required property string text
            required property int equationIndex

            width: root.width
            sourceComponent: kind === "text" ? textRow : equationRow

            Component {
                id: textRow
                ComponentBlockText {
                    block: row.block
                    fontSize: root.fontSize
                    color: root.color
                }
            }

            Component {
                id: equationRow
                RowLayout {
                    spacing: 0

                    EquationNumber {
                        blockIndex: row.equationIndex
                        side: EquationNumber.EquationSide.left
                        fontSize: root.fontSize
                        color: root.color
                    }

                    Loader {
                        Layout.fillWidth: true
                        sourceComponent: row.kind === "equationImage" ? scroller : equationText
                    }

                    EquationNumber {
                        blockIndex: row.equationIndex
                        side: EquationNumber.EquationSide.right
                        fontSize: root.fontSize
                        color: root.color
                    }
                }
            }

            Component {
                id: scroller
                HorizontalImageScroller {
                    image: row.image
                    height: row.imageHeight
                    color: root.color
                }
            }

            Component {
                id: equationText
                Text {
                    text: row.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: rows.font
                    color: root.color
                }
            }
        }
    }
}
