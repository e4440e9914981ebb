import QtQuick
import Varlo

// The speech bubble: the student's on the right with its tail trailing, the
// tutor's on the left with its tail leading, never closer than 56 points to
// the far edge. Content sets its own width, up to contentMaxWidth, and
// takes `foreground` as its colour.
Item {
    id: bubble

    property bool isUserMessage: false
    // A tutor bubble on the base background instead of the elevated one.
    property bool isBase: false
    property bool dark: Resources.dark
    default property alias content: holder.data

    readonly property real tailWidth: 5
    readonly property real contentMaxWidth: Math.max(20, width - 56 - 8 - 24 - tailWidth)
    readonly property color foreground: isUserMessage ? "#ffffff" : Resources.color("label/primary", dark)
    readonly property color background: isUserMessage ? Resources.color("Tint/Primary", dark)
                                                      : Resources.color(isBase ? "bg/Base/Secondary"
                                                                               : "bg/Elevated/Secondary", dark)
    readonly property string maskPath: isUserMessage ? "MessageBubble/User" : "MessageBubble/Assistant"

    width: parent ? parent.width : implicitWidth
    implicitWidth: shape.width + 56 + 8
    implicitHeight: shape.height

    // The mask's outline and tail in the bubble's colour, stretched by its
    // cap insets and drawn at the screen's pixel ratio.
    NineSliceImage {
        id: shape
        objectName: "bubbleShape"
        anchors.right: bubble.isUserMessage ? parent.right : undefined
        anchors.left: bubble.isUserMessage ? undefined : parent.left
        width: Math.max(44, holder.childrenRect.width + 24) + bubble.tailWidth
        height: Math.max(44, holder.childrenRect.height + 24)
        name: bubble.maskPath
        tint: bubble.background

        Item {
            id: holder
            x: (bubble.isUserMessage ? 0 : bubble.tailWidth) + (shape.width - bubble.tailWidth - childrenRect.width) / 2
            y: (shape.height - childrenRect.height) / 2
            width: childrenRect.width
            height: childrenRect.height
        }
    }
}
