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
    // Where set (not negative), the rows are measured wrapped at this width
    // and `contentWidth` is the widest of them.
    property real availableWidth: -1
    readonly property real contentWidth: availableWidth < 0 ? 0 : rowViews.widest()

    spacing: lineSpacing + 4

    Repeater {
        id: rowViews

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
            required property real imageWidth
            required property real imageHeight
            required property string text
            required property int equationIndex

            readonly property real contentWidth: !item ? 0
                                                 : kind === "text" ? item.contentWidth
                                                 : Math.min(kind === "equationImage" ? imageWidth : item.implicitWidth,
                                                            root.availableWidth)

            width: root.width
            // Without numbers an equation row is its equation alone.
            sourceComponent: kind === "text" ? textRow
                           : root.LaTeXSettings.equationNumberMode !== LaTeXSettings.EquationNumberMode.none
                             ? equationRow
                           : kind === "equationImage" ? scroller : equationText

            Component {
                id: textRow
                ComponentBlockText {
                    availableWidth: root.availableWidth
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
