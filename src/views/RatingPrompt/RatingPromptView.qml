import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Varlo

// Asks whether the student enjoys the app, over a dimmed screen: Yes asks
// the store for a rating, Send feedback opens a mail. It never closes
// itself: `dismissAction` does. Its owner calls `model.appeared()` once it
// is shown: a copy drawn out of sight is not.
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

    // The prompt has the keyboard while it shows (OverlayEscape): Tab goes
    // round its controls, Return, Enter or Space acts on the one in focus.
    // Nothing is in focus at first, so text meant for the chat acts on nothing.
    KeyNavigation.tab: yesButton
    KeyNavigation.backtab: closeButton
    Keys.onPressed: event => {
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space)
            return;
        event.accepted = true;
        const focused = prompt.Window.activeFocusItem;
        if (focused === yesButton || focused === feedbackButton || focused === closeButton)
            focused.activate();
    }

    RatingPromptViewModel {
        id: rating
        onDismissRequested: prompt.dismissAction()
    }

    // The ultra-thin material over the whole screen.
    UltraThinMaterial {
        id: material
        anchors.fill: parent
        dark: prompt.dark
        backdropColor: prompt.backdropColor
        backdrops: prompt.backdrops
        backdropOffset: Qt.point(0, prompt.backdropY)
    }
    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.4)
    }

    // The card's regular material: the blur behind it, cut to its shape;
    // the card lays a denser tint over it that sets it apart.
    OpacityMask {
        anchors.fill: card
        source: ShaderEffectSource {
            sourceItem: material.blurred
            sourceRect: Qt.rect(card.x * material.backdropScale, card.y * material.backdropScale,
                                card.width * material.backdropScale, card.height * material.backdropScale)
        }
        maskSource: Rectangle {
            width: card.width
            height: card.height
            radius: card.radius
        }
    }

    // No touch meant for the screen below reaches it.
    PressBlocker {}

    Rectangle {
        id: card
        objectName: "ratingCard"
        anchors.centerIn: parent
        width: 337
        height: 350
        radius: 14
        color: prompt.dark ? Qt.rgba(0.2, 0.2, 0.24, 0.86) : Qt.rgba(0.98, 0.98, 0.99, 0.86)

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
                id: yesButton
                objectName: "yesButton"
                x: 16
                width: parent.width - 32
                height: 50
                radius: 10
                color: "#007aff"
                Accessible.role: Accessible.Button
                Accessible.name: yesText.text
                KeyNavigation.tab: feedbackButton
                KeyNavigation.backtab: closeButton
                function activate() { rating.yes(); }
                FocusRing { radius: 13; dark: prompt.dark }
                Text {
                    id: yesText
                    anchors.centerIn: parent
                    text: Texts.text("shared.yes")
                    font.pixelSize: 17
                    font.bold: true
                    color: "#ffffff"
                }
                ExclusiveTapHandler { onTapped: yesButton.activate() }
            }
            TextButton {
                id: feedbackButton
                objectName: "feedbackButton"
                anchors.horizontalCenter: parent.horizontalCenter
                label.topPadding: 20
                label.bottomPadding: 20
                label.leftPadding: 16
                label.rightPadding: 16
                text: Texts.text("ratingPrompt.sendFeedback")
                font.pixelSize: 17
                font.weight: Font.DemiBold
                color: "#007aff"
                onTapped: rating.sendFeedback()
                KeyNavigation.tab: closeButton
                KeyNavigation.backtab: yesButton
                FocusRing { radius: 8; dark: prompt.dark }
            }
        }

        XMarkGlyph {
            id: closeButton
            objectName: "closeButton"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 16
            size: 12
            color: Resources.color("label/secondary", prompt.dark)
            Accessible.role: Accessible.Button
            Accessible.name: "Close"
            // Escape on the prompt taps it (OverlayEscape).
            readonly property bool dismisses: true
            function activate() { rating.close(); }
            KeyNavigation.tab: yesButton
            KeyNavigation.backtab: feedbackButton
            FocusRing { radius: width / 2 + 3; dark: prompt.dark }
            ExclusiveTapHandler { onTapped: closeButton.activate() }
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
