import QtQuick
import Formulo
import Varlo

// One answer of the tutor, as a bubble, a card with copy and share, or a
// preview that opens the full answer, by its length.
Item {
    id: view

    property string navigationTitle
    property string chatTitle
    property bool showTail: true
    property bool isFirstMessage: false
    property string text
    property bool dark: Resources.dark

    readonly property alias model: answer

    width: parent ? parent.width : 390
    implicitHeight: loader.item ? loader.item.implicitHeight : 0

    AnyResponseViewModel {
        id: answer
        text: view.text
        isFirstMessage: view.isFirstMessage
    }

    Loader {
        id: loader
        width: view.width
        sourceComponent: answer.form === AnyResponseViewModel.Card ? cardForm
                       : answer.form === AnyResponseViewModel.Preview ? previewForm
                       : view.showTail ? bubbleForm : plainBubbleForm
    }

    Component {
        id: bubbleForm
        ChatBubble {
            id: bubble
            objectName: "answerBubble"
            width: view.width
            AnswerMarkdown {
                availableWidth: bubble.contentMaxWidth
                width: Math.ceil(contentWidth)
                text: view.text
                color: bubble.foreground
            }
        }
    }

    Component {
        id: plainBubbleForm
        ChatBubbleNoTail {
            width: view.width
            text: view.text
        }
    }

    Component {
        id: cardForm
        Item {
            objectName: "answerCard"
            width: view.width
            implicitHeight: card.height + 25

            // 297 points of text and 24 of padding on each side, centred in the row.
            Rectangle {
                id: card
                objectName: "cardBackground"
                x: (parent.width - width) / 2
                width: 297 + 48
                height: cardText.height + 48
                radius: 18
                color: Resources.color("bg/Elevated/Secondary", view.dark)

                AnswerMarkdown {
                    id: cardText
                    x: 24
                    y: 24
                    width: 297
                    text: view.text
                    color: Resources.color("label/primary", view.dark)
                }
            }

            // Hangs from the row's leading edge, not the card's.
            AnswerActionBar {
                objectName: "answerActionBar"
                x: 20
                y: card.height - 15
                dark: view.dark
                onCopyTapped: answer.copy()
                onShareTapped: answer.share()
            }
        }
    }

    Component {
        id: previewForm
        AnswerPreview {
            width: view.width
            model: answer
            dark: view.dark
        }
    }

    // The full answer laid out as the detailed screen shows it (24 points in
    // from each side of the window) before that screen opens: on the worker,
    // however short, with no frame waiting and no empty screen meanwhile.
    // An answer that takes longer than a moment to lay out does not hold the
    // tap's answer back: its sheet rises and the body fills in once ready.
    // A long one's sheet rises at once: its layout is never a moment's work,
    // and waiting behind whatever the worker has queued only delays it.
    AnswerRows {
        id: detailedLayout
        text: answer.answerBodyText
        width: (view.Window.window ? view.Window.window.contentItem.width : view.width) - 48
        fontSize: 17
        color: Resources.color("label/primary", view.dark)
        active: answer.showDetailedEssay
        layOutOnWorker: true
    }

    property bool detailedLayoutWaitedFor: false
    Timer {
        id: detailedLayoutGrace
        interval: 200
        onTriggered: view.detailedLayoutWaitedFor = true
    }
    Connections {
        target: answer
        function onShowDetailedEssayChanged() {
            view.detailedLayoutWaitedFor = false;
            if (answer.showDetailedEssay)
                detailedLayoutGrace.restart();
            else
                detailedLayoutGrace.stop();
        }
    }

    // From the tap on Read more the detailed answer's place is held: until
    // its sheet is up, a press meant for it reaches nothing beneath.
    Item {
        parent: view.Window.window ? view.Window.window.contentItem : view
        anchors.fill: parent
        visible: answer.showDetailedEssay && !detailedSheet.presented
        PressBlocker { objectName: "detailedPlaceHolder" }
    }

    // Both sheets cover the window; their screens exist only while open.
    Sheet {
        id: detailedSheet
        objectName: "detailedSheet"
        parent: view.Window.window ? view.Window.window.contentItem : view
        presented: answer.showDetailedEssay
                   && (answer.bodyLaidOutOnWorker || detailedLayout.ready || view.detailedLayoutWaitedFor)
        onDismissed: answer.showDetailedEssay = false
        showsCloseButton: false
        closesOnTapOutside: true
        color: Resources.color("bg/Elevated/Primary", view.dark)
        content: Component {
            DetailedResponseView {
                title: answer.title
                subtitle: answer.subtitle
                textBody: answer.answerBodyText
                navigationTitle: view.navigationTitle
                chatTitle: view.chatTitle
                onCloseRequested: answer.showDetailedEssay = false
            }
        }
    }

    Sheet {
        objectName: "shareSheet"
        parent: view.Window.window ? view.Window.window.contentItem : view
        presented: answer.showShareSheet
        onDismissed: answer.showShareSheet = false
        showsCloseButton: false
        closesOnTapOutside: true
        mediumHeight: true
        color: Resources.color("bg/Elevated/Primary", view.dark)
        content: Component {
            ActivityViewController {
                fileTitle: view.chatTitle
                activityItems: [view.text]
                onDone: answer.showShareSheet = false
            }
        }
    }
}
