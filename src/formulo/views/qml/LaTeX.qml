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

    function preload() { content.preload() }

    implicitWidth: shown.implicitWidth
    implicitHeight: shown.implicitHeight

    LaTeXContent {
        id: content
        latex: root.latex
        fontSize: root.fontSize
        onRenderedChanged: if (animationDuration > 0) reveal.restart()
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
            default: return blockViews
            }
        }
    }

    NumberAnimation {
        id: reveal
        target: shown
        property: "opacity"
        from: 0
        to: 1
        duration: content.animationDuration
        easing.type: content.animationEasing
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
            fontSize: root.fontSize
            color: root.color
        }
    }

    Component {
        id: blockViews
        ComponentBlocksViews {
            blocks: content.blocks
            fontSize: root.fontSize
            color: root.color
        }
    }
}
