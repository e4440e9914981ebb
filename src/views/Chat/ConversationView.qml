import QtQuick
import Formulo
import Varlo

// The rows of one conversation, oldest first: the student's bubbles and
// photos on the right, the tutor's answers, loading and error rows on the
// left. Rows are told apart by position. Every row is built (the list is as
// tall as its content and does not scroll itself); new rows rise from the
// bottom edge, growing from 0.8 and fading in, and leave the same way; a
// stored conversation's rows come without motion, made between frames.
ListView {
    id: list

    property string navigationTitle
    // The conversation's title: the name an answer saved to a file is offered.
    property string chatTitle
    property MessageListModel messages
    property bool dark: Resources.dark
    // A stored conversation shows at once, without motion.
    property bool animated: true
    // True while a loading row's indicator is on screen: it spins then, and
    // each new loading row starts its turn afresh.
    property bool loadingIndicatorAnimation: false
    // Rows whose content is made. A stored conversation's rows are made a
    // few at a time between frames, while its sheet waits out of sight.
    property int builtRows: 0
    readonly property bool rowsBuilt: builtRows === count

    width: parent ? parent.width : 354
    height: contentHeight
    interactive: false
    spacing: 12
    cacheBuffer: 1000000
    model: messages

    // How the answers' previews lay out (AnswerPreview.qml): an arriving
    // answer is laid out so on the worker before its row comes.
    AnswerShape {
        name: "answerPreview"
        width: list.width - 48
        fontSize: 17
        color: Resources.color("label/primary", list.dark)
        maxHeight: 190
    }

    add: animated ? enterTransition : null
    remove: animated ? leaveTransition : null
    displaced: animated ? shiftTransition : null

    Transition {
        id: enterTransition
        ParallelAnimation {
            NumberAnimation { property: "y"; from: list.height; duration: 500; easing.type: Easing.OutCubic }
            NumberAnimation { property: "scale"; from: 0.8; to: 1; duration: 500; easing.type: Easing.OutCubic }
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 500; easing.type: Easing.OutCubic }
        }
    }
    Transition {
        id: leaveTransition
        ParallelAnimation {
            NumberAnimation { property: "y"; to: list.height; duration: 500; easing.type: Easing.OutCubic }
            NumberAnimation { property: "scale"; to: 0.8; duration: 500; easing.type: Easing.OutCubic }
            NumberAnimation { property: "opacity"; to: 0; duration: 500; easing.type: Easing.OutCubic }
        }
    }
    Transition {
        id: shiftTransition
        NumberAnimation { property: "y"; duration: 500; easing.type: Easing.OutCubic }
    }

    delegate: Loader {
        id: row
        required property int index
        required property string kind
        required property string text
        required property var image
        required property int notification

        // Counted once, whichever content the row shows.
        property bool built: false

        objectName: "row_" + index + "_" + kind
        width: list.width
        asynchronous: !list.animated
        onLoaded: if (!built) { built = true; list.builtRows += 1; }
        Component.onDestruction: if (built && list) list.builtRows -= 1
        transformOrigin: kind === "user" || kind === "image" ? Item.BottomRight : Item.BottomLeft
        sourceComponent: kind === "user" ? userRow
                       : kind === "image" ? imageRow
                       : kind === "assistant" ? answerRow
                       : kind === "loading" ? loadingRow
                       : errorRow

        Component {
            id: userRow
            ChatBubble {
                id: bubble
                isUserMessage: true
                dark: list.dark
                BubbleText {
                    maxWidth: bubble.contentMaxWidth
                    text: row.text
                    color: bubble.foreground
                }
            }
        }
        Component {
            id: imageRow
            Item {
                implicitHeight: photo.height
                PhotoView {
                    id: photo
                    anchors.right: parent.right
                    image: row.image
                    maxWidth: list.width - 30
                    width: implicitWidth
                    height: implicitHeight
                }
            }
        }
        Component {
            id: answerRow
            AnyResponseView {
                navigationTitle: list.navigationTitle
                chatTitle: list.chatTitle
                showTail: true
                isFirstMessage: list.messages.count >= 0 && ConversationRows.isFirstAnswer(list.messages, row.index)
                text: row.text
                dark: list.dark
            }
        }
        Component {
            id: loadingRow
            ChatBubble {
                id: bubble
                dark: list.dark
                Row {
                    spacing: 8
                    BubbleText {
                        anchors.verticalCenter: parent.verticalCenter
                        maxWidth: bubble.contentMaxWidth - 32
                        text: row.text
                        color: bubble.foreground
                    }
                    ResourceImage {
                        objectName: "loadingIndicator"
                        anchors.verticalCenter: parent.verticalCenter
                        name: "loadingIndicator"
                        Component.onCompleted: list.loadingIndicatorAnimation = true
                        Component.onDestruction: if (list) list.loadingIndicatorAnimation = false
                        RotationAnimator on rotation {
                            from: -360
                            to: 0
                            duration: 600
                            loops: Animation.Infinite
                            running: list.loadingIndicatorAnimation
                        }
                    }
                }
            }
        }
        Component {
            id: errorRow
            ChatBubble {
                id: bubble
                dark: list.dark
                NotificationView {
                    width: bubble.contentMaxWidth
                    notification: row.notification
                    dark: list.dark
                }
            }
        }
    }
}
