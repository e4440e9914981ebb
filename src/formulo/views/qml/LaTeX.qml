import QtQuick
import QtQuick.Controls
import Formulo

// One text with TeX equations: typeset at once (the default), or behind a
// placeholder while it is typeset in the background, as the rendering
// settings in force here say.
Item {
    id: root

    // Fixed when the view is completed: the view keeps its first renderer.
    property string latex
    // Points; 0 stands for the body text style.
    property real fontSize: 0
    property color color: "black"
    // Where set (not negative), the text is measured wrapped at this width
    // and `contentWidth` is its widest line.
    property real availableWidth: -1
    readonly property real contentWidth: shown.item && shown.item.contentWidth !== undefined
                                         ? shown.item.contentWidth : 0

    function preload() { content.preload() }

    implicitWidth: shown.implicitWidth
    implicitHeight: shown.implicitHeight

    LaTeXContent {
        id: content
        latex: root.latex
        fontSize: root.fontSize
        onRenderedChanged: if (animationDuration > 0) reveal.createObject(root)
    }

    Loader {
        id: shown
        width: root.width
        sourceComponent: {
            switch (content.presentation) {
            case LaTeXContent.Presentation.emptyPlaceholder: return emptyPlaceholder
            case LaTeXContent.Presentation.originalPlaceholder: return originalPlaceholder
            case LaTeXContent.Presentation.progressPlaceholder: return progressPlaceholder
            case LaTeXContent.Presentation.alwaysInlineText: return blocksText
            case LaTeXContent.Presentation.blockText: return blocksText
            default: return content.singleTextRow ? singleTextRow : blockViews
            }
        }
    }

    // Made when a background render shows its result: most views never fade.
    Component {
        id: reveal
        NumberAnimation {
            target: shown
            property: "opacity"
            from: 0
            to: 1
            duration: content.animationDuration
            easing.type: content.animationEasing
            running: true
        }
    }

    Component {
        id: emptyPlaceholder
        Text { text: "" }
    }

    Component {
        id: originalPlaceholder
        Text {
            text: root.latex
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: content.font
            color: root.color
        }
    }

    Component {
        id: progressPlaceholder
        Item {
            implicitHeight: indicator.implicitHeight
            BusyIndicator {
                id: indicator
                anchors.horizontalCenter: parent.horizontalCenter
                running: true
            }
        }
    }

    Component {
        id: blocksText
        ComponentBlocksText {
            blocks: content.blocks
            forceInline: content.presentation === LaTeXContent.Presentation.alwaysInlineText
            availableWidth: root.availableWidth
            fontSize: root.fontSize
            color: root.color
        }
    }

    Component {
        id: singleTextRow
        ComponentBlockText {
            availableWidth: root.availableWidth
            block: content.firstBlock
            fontSize: root.fontSize
            color: root.color
        }
    }

    Component {
        id: blockViews
        ComponentBlocksViews {
            availableWidth: root.availableWidth
            blocks: content.blocks
            fontSize: root.fontSize
            color: root.color
        }
    }
}
