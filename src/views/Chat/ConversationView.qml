import QtQuick
import Varlo

// The rows of one conversation, oldest first: the student's bubbles and
// photos on the right, the tutor's answers, loading and error rows on the
// left. Rows are told apart by position.
Column {
    id: list

    property string navigationTitle
    property MessageListModel messages
    property bool dark: Resources.dark

    width: parent ? parent.width : 354
    spacing: 12

    add: Transition {
        ParallelAnimation {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 350 }
            NumberAnimation { property: "scale"; from: 0.8; to: 1; duration: 350; easing.type: Easing.OutCubic }
        }
    }

    Repeater {
        model: list.messages
        delegate: Loader {
            id: row
            required property int index
            required property string kind
            required property string text
            required property var image
            required property string errorPrefix
            required property string errorSuffix

            objectName: "row_" + index + "_" + kind
            width: list.width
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
                        Image {
                            anchors.verticalCenter: parent.verticalCenter
                            source: Resources.image("loadingIndicator")
                            RotationAnimator on rotation {
                                from: -360
                                to: 0
                                duration: 600
                                loops: Animation.Infinite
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
                        prefix: row.errorPrefix
                        suffix: row.errorSuffix
                        dark: list.dark
                    }
                }
            }
        }
    }
}
