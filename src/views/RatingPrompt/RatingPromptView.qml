import QtQuick
import QtQuick.Controls
import Varlo

// Asks whether the student enjoys the app, over a dimmed screen: Yes asks
// the store for a rating, Send feedback opens a mail. It never closes
// itself: `dismissAction` does.
Item {
    id: prompt

    property var dismissAction: function() {}
    property bool dark: Resources.dark
    readonly property alias model: rating
    // What lies behind the prompt, which its materials show blurred: the
    // screen's colour and the items on it (in the screen's coordinates),
    // and where the screen's top edge is seen from the prompt.
    property color backdropColor: Resources.color("bg/Base/Primary", dark)
    property list<Item> backdrops
    property real backdropY: 0

    anchors.fill: parent

    RatingPromptViewModel {
        id: rating
        onDismissRequested: prompt.dismissAction()
    }

    Component.onCompleted: rating.appeared()

    RatingPromptLook {
        anchors.fill: parent
        backdropColor: prompt.backdropColor
        backdrops: prompt.backdrops
        backdropY: prompt.backdropY
        dark: prompt.dark
        onYesTapped: rating.yes()
        onFeedbackTapped: rating.sendFeedback()
        onCloseTapped: rating.close()
    }

    Sheet {
        objectName: "feedbackMailSheet"
        parent: prompt.Window.window ? prompt.Window.window.contentItem : prompt
        presented: rating.isShowingMailView
        // Every way the mail closes also ends the prompt.
        onDismissed: rating.mailViewDismissed()
        showsCloseButton: false
        dragToDismiss: false
        closesOnTapOutside: true
        color: Resources.color("bg/Elevated/Primary", prompt.dark)
        content: Component {
            MailView {
                recipients: rating.feedbackRecipients
                messageBody: rating.diagnosticsMessage
                onFinished: rating.mailViewDismissed()
            }
        }
    }

    Loader {
        objectName: "noMailAlert"
        active: rating.alertNoMail
        sourceComponent: Alert {
            title: Texts.text("settings.mailNotSetup")
            dark: prompt.dark
            onClosed: rating.alertNoMail = false
        }
    }
}
