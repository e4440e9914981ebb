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

    anchors.fill: parent

    RatingPromptViewModel {
        id: rating
        onDismissRequested: prompt.dismissAction()
    }

    Component.onCompleted: rating.appeared()

    // The frosted, dimmed backdrop takes every touch meant for the screen below.
    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.4)
        PressBlocker {}
    }

    Rectangle {
        id: card
        objectName: "ratingCard"
        anchors.centerIn: parent
        width: 337
        height: 350
        radius: 14
        color: Resources.color("bg/Elevated/Primary", prompt.dark)

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width

            Item {
                width: parent.width
                height: stars.height + 56 + 45
                ResourceImage {
                    anchors.centerIn: parent
                    width: 133
                    height: 133
                    name: "RatingPrompt/Blur"
                    sourceSize: Qt.size(133, 133)
                }
                ResourceImage {
                    id: stars
                    objectName: "ratingStars"
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 56
                    name: "RatingPrompt/Stars"
                }
            }
            Text {
                width: parent.width - 32
                anchors.horizontalCenter: parent.horizontalCenter
                bottomPadding: 8
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: Texts.text("ratingPrompt.enjoyingVarlo")
                font.pixelSize: 20
                font.bold: true
                color: Resources.color("label/primary", prompt.dark)
            }
            Text {
                width: parent.width - 32
                anchors.horizontalCenter: parent.horizontalCenter
                bottomPadding: 24
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: Texts.text("ratingPrompt.rateUsToImprove")
                font.pixelSize: 17
                color: Resources.color("label/secondary", prompt.dark)
            }
            Rectangle {
                objectName: "yesButton"
                x: 16
                width: parent.width - 32
                height: 50
                radius: 10
                color: "#007aff"
                Accessible.role: Accessible.Button
                Accessible.name: yesText.text
                Text {
                    id: yesText
                    anchors.centerIn: parent
                    text: Texts.text("shared.yes")
                    font.pixelSize: 17
                    font.bold: true
                    color: "#ffffff"
                }
                ExclusiveTapHandler { onTapped: rating.yes() }
            }
            Text {
                objectName: "feedbackButton"
                anchors.horizontalCenter: parent.horizontalCenter
                topPadding: 20
                bottomPadding: 20
                leftPadding: 16
                rightPadding: 16
                text: Texts.text("ratingPrompt.sendFeedback")
                font.pixelSize: 17
                font.weight: Font.DemiBold
                color: "#007aff"
                Accessible.role: Accessible.Button
                Accessible.name: text
                ExclusiveTapHandler { onTapped: rating.sendFeedback() }
            }
        }

        XMarkGlyph {
            objectName: "closeButton"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 16
            size: 12
            color: Resources.color("label/secondary", prompt.dark)
            Accessible.role: Accessible.Button
            Accessible.name: "Close"
            ExclusiveTapHandler { onTapped: rating.close() }
        }
    }

    Sheet {
        objectName: "feedbackMailSheet"
        parent: prompt.Window.window ? prompt.Window.window.contentItem : prompt
        presented: rating.isShowingMailView
        // Every way the mail closes also ends the prompt.
        onDismissed: rating.mailViewDismissed()
        showsCloseButton: false
        dragToDismiss: false
        closesOnPressOutside: true
        color: Resources.color("bg/Elevated/Primary", prompt.dark)
        content: Component {
            MailView {
                recipients: rating.feedbackRecipients
                messageBody: rating.diagnosticsMessage
                onFinished: rating.mailViewDismissed()
            }
        }
    }

    Dialog {
        objectName: "noMailAlert"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        visible: rating.alertNoMail
        title: Texts.text("settings.mailNotSetup")
        standardButtons: Dialog.Ok
        onClosed: rating.alertNoMail = false
    }
}
