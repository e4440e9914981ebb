import QtQuick
import QtQuick.Controls
import Varlo

// One conversation with the tutor: its rows in a list that follows the
// newest, the input row, the bar button and its dialogs, the camera cover
// and the rating prompt. The factory sets the view models and the setting.
Rectangle {
    id: screen

    property MessagesViewModel messagesViewModel
    property ChatViewModel viewModel
    property bool isReadOnly: false
    property bool isInTabBar: false
    readonly property string idBottom: "idBottom"
    // function(parent, resultAction): the camera attachment screen; none leaves the button inert.
    property var cameraView: null
    property var newTutor: function() {}
    // Closes the sheet showing the screen: the nearest one that can dismiss its screen.
    property var dismiss: function() {
        for (let item = screen.parent; item; item = item.parent) {
            if (typeof item.dismissScreen === "function") {
                item.dismissScreen();
                return;
            }
        }
    }
    property bool dark: Resources.dark
    readonly property alias frame: frame
    // Only a stored conversation may be dragged away with its sheet; a new
    // one ends through the close button, which asks first.
    readonly property bool interactiveDismissDisabled: !isReadOnly
    // A stored conversation shows once all its rows are made and can be drawn whole.
    readonly property bool readyToShow: !messagesViewModel
                                        || (!messagesViewModel.isPreparingRows && conversation.rowsBuilt)

    width: parent ? parent.width : 390
    height: parent ? parent.height : 844
    color: Resources.color("bg/Base/Primary", dark)

    ChatFrameViewModel {
        id: frame
        messagesViewModel: screen.messagesViewModel
        viewModel: screen.viewModel
        isReadOnly: screen.isReadOnly
        isInTabBar: screen.isInTabBar
        onDismissRequested: screen.dismiss()
        onNewTutorRequested: screen.newTutor()
    }

    Binding {
        target: screen.viewModel
        property: "isOnShow"
        value: screen.visible
        when: screen.viewModel !== null
    }

    // The title is asked for when the screen goes away: its sheet closed or
    // the tutor's chat replaced. Hiding the tutor tab behind another keeps it.
    Component.onDestruction: frame.screenDisappeared()
    Component.onCompleted: frame.updateBottomPadding()

    // The rating prompt comes with an answer after the first at the soonest:
    // it is drawn once beneath the chat while the student reads the first,
    // so that its shaders are ready when it rises.
    ShaderWarmUp {
        objectName: "promptWarmUp"
        anchors.fill: parent
        color: screen.color
        source: Qt.resolvedUrl("../RatingPrompt/RatingPromptView.qml")
        properties: ({backdropColor: screen.color, backdrops: [bar, scroller, input], dark: screen.dark})
        Timer {
            id: promptWarmUpDelay
            // The answer's row has ended its motion by then.
            interval: 700
            onTriggered: parent.armed = true
        }
        Connections {
            target: screen.messagesViewModel
            enabled: !screen.isReadOnly && screen.viewModel !== null
            function onIsWaitingAnswerChanged() {
                // The software renderer compiles no shaders.
                if (!screen.messagesViewModel.isWaitingAnswer && screen.GraphicsInfo.api !== GraphicsInfo.Software)
                    promptWarmUpDelay.start();
            }
        }
    }

    Item {
        id: bar
        width: parent.width
        height: 52
        z: 1

        // No title in the chat's bar: the chat's title shows in the bar of
        // the detailed answer only.
        ToolbarXButton {
            objectName: "closeButton"
            visible: frame.barButton === ChatFrameViewModel.CloseButton
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: parent.right
            anchors.rightMargin: 16
            dark: screen.dark
            action: function() { frame.closeOrConfirm(); }
        }
        IconButton {
            objectName: "newChatButton"
            // Fades in with the default curve once the chat has more than its greeting.
            opacity: frame.barButton === ChatFrameViewModel.NewChatButton ? 1 : 0
            visible: opacity > 0
            Behavior on opacity { DefaultAnimation {} }
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: parent.right
            anchors.rightMargin: 16
            path: "Icons/NewConversation"
            tint: Resources.color("label/primary", screen.dark)
            onTapped: frame.askForNewChat()
        }
    }

    Flickable {
        id: scroller
        objectName: "conversationScroller"
        anchors.top: bar.bottom
        anchors.bottom: input.visible ? input.top : parent.bottom
        anchors.bottomMargin: 8
        width: parent.width
        contentHeight: conversation.height + 16
        clip: true
        ScrollIndicator.vertical: ScrollIndicator {}

        function scrollToBottom() {
            if (screen.isReadOnly)
                return;
            contentY = Math.max(0, contentHeight - height);
        }
        // To the end once the changed rows are laid out; a row that only
        // grows or shrinks leaves the student where they read.
        function followMessages() {
            conversation.forceLayout();
            scrollToBottom();
        }
        Behavior on contentY {
            enabled: !screen.isReadOnly
            DefaultAnimation { objectName: "scrollToBottomAnimation" }
        }
        Connections {
            target: conversation.messages
            function onCountChanged() { Qt.callLater(scroller.followMessages); }
        }
        onHeightChanged: scrollDelay.restart()

        Timer {
            id: scrollDelay
            interval: 100
            onTriggered: scroller.scrollToBottom()
        }

        ExclusiveTapHandler { onTapped: frame.inputFocused = false }

        ConversationView {
            id: conversation
            objectName: "conversation"
            x: 18
            y: 8
            width: scroller.width - 36
            navigationTitle: screen.messagesViewModel ? screen.messagesViewModel.navigationTitle : ""
            chatTitle: screen.messagesViewModel ? screen.messagesViewModel.title : ""
            messages: screen.messagesViewModel ? screen.messagesViewModel.messages : null
            animated: !screen.isReadOnly
            dark: screen.dark
            Component.onCompleted: if (screen.messagesViewModel) screen.messagesViewModel.start()
        }
    }

    // The tutor's chat is made at launch: its warm-up serves every chat after.
    AnswerPreviewWarmUp {
        active: screen.isInTabBar
    }

    InputFieldView {
        id: input
        objectName: "inputRow"
        visible: !screen.isReadOnly
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8 + (screen.isInTabBar ? frame.bottomPadding : 0)
        text: frame.inputText
        inputFocused: frame.inputFocused
        isTutor: frame.isTutor
        needToWaiting: screen.messagesViewModel ? screen.messagesViewModel.isWaitingAnswer : false
        sendAction: function() { frame.sendMessage(); }
        attachmentAction: function() { frame.openAttachment(); }
        dark: screen.dark
        onTextEdited: (text) => frame.inputText = text
        onFocusEdited: (focused) => frame.inputFocused = focused
        // A sheet makes its screen before placing and showing it: the field
        // can take the keyboard only once it is in the window and visible.
        property bool initialFocusTaken: false
        function takeInitialFocus() {
            if (initialFocusTaken || !visible || !Window.window)
                return;
            initialFocusTaken = true;
            frame.applyInitialFocus();
        }
        Component.onCompleted: Qt.callLater(takeInitialFocus)
        onVisibleChanged: takeInitialFocus()
    }

    // A stored conversation is only read: it asks nothing, and opens
    // sooner without dialogs it would never show. A new one makes them
    // between frames once it is out: they were half the making of a
    // chat's sheet on the tap, and no dialog is asked for before the
    // student has typed or been answered.
    Loader {
        active: !screen.isReadOnly
        asynchronous: true
        sourceComponent: Item {
            ConfirmationDialog {
                objectName: "endChatDialog"
                visible: frame.showCancelAlert
                title: Texts.text("chat.dismiss.alert.title")
                message: Texts.text("chat.dismiss.alert.subtitle")
                actionText: Texts.text("chat.dismiss.alert.button")
                destructive: true
                dark: screen.dark
                onClosed: frame.showCancelAlert = false
                onConfirmed: frame.endChat()
            }

            ConfirmationDialog {
                objectName: "newChatDialog"
                visible: frame.showNewChatAlert
                title: Texts.text("chat.newChat.alert.title")
                message: Texts.text("chat.newChat.alert.subtitle")
                actionText: Texts.text("chat.newChat.alert.button")
                dark: screen.dark
                onClosed: frame.showNewChatAlert = false
                onConfirmed: frame.startNewChat()
            }
        }
    }

    // The camera screen closes itself after handing back a photo, or without
    // one; it is made when the cover opens and deleted when it closes. A
    // full-screen cover: over the whole window, tab bar and sheets included.
    ScreenHost {
        id: attachmentCover
        objectName: "attachmentCover"
        parent: screen.Window.window ? screen.Window.window.contentItem : screen
        anchors.fill: parent
        z: 20
        active: frame.isAttachmentPresented && typeof screen.cameraView === "function"
        build: parent => screen.cameraView(parent, photo => frame.receivePhoto(photo))

        // The camera's own close. The second tap of a quick double tap on
        // its close button lands where the button was: that spot takes no
        // press for a double click's time, the rest of the window answers.
        function dismissScreen() {
            const control = attachmentCover.screen ? cameraEscape.dismissControl(attachmentCover.screen) : null;
            if (control)
                closedControl = control.mapToItem(attachmentCover, 0, 0, control.width, control.height);
            frame.isAttachmentPresented = false;
        }
        property rect closedControl
        onScreenChanged: if (!attachmentCover.screen) afterClose.restart()
        Timer {
            id: afterClose
            interval: Qt.styleHints.mouseDoubleClickInterval
        }
        // (A bare `screen` here is the chat's root.)
        readonly property bool blocksPresses: attachmentCover.screen !== null || afterClose.running

        // Nothing beneath the camera (the chat's bar button, the tab bar,
        // a sheet) takes a press while it shows.
        PressBlocker {
            enabled: attachmentCover.screen !== null
        }
        Item {
            readonly property real margin: Qt.styleHints.mouseDoubleClickDistance
            x: attachmentCover.closedControl.x - margin
            y: attachmentCover.closedControl.y - margin
            width: attachmentCover.closedControl.width + 2 * margin
            height: attachmentCover.closedControl.height + 2 * margin
            PressBlocker {
                enabled: afterClose.running
            }
        }

        OverlayEscape {
            id: cameraEscape
            open: attachmentCover.screen !== null
            within: attachmentCover.screen
        }
    }

    // The rating prompt moves in from the bottom edge (ease-in) and out
    // through it (ease-out); it stays built until it has left.
    Item {
        id: ratingLayer
        objectName: "ratingLayer"
        width: parent.width
        height: parent.height
        z: 2
        y: height
        visible: built

        readonly property bool shown: screen.viewModel ? screen.viewModel.shouldPresentRatingPrompt : false
        property bool built: false
        onShownChanged: if (shown) built = true

        OverlayEscape {
            open: ratingLayer.shown
            within: ratingPrompt.item
        }

        // It rises once made: it is made between frames, while the reply
        // that brought it still arrives.
        states: State {
            name: "shown"
            when: ratingLayer.shown && ratingPrompt.status === Loader.Ready
            PropertyChanges { target: ratingLayer; y: 0 }
        }
        transitions: [
            Transition {
                to: "shown"
                NumberAnimation { property: "y"; duration: 350; easing.type: Easing.InQuad }
            },
            Transition {
                from: "shown"
                SequentialAnimation {
                    NumberAnimation { property: "y"; duration: 350; easing.type: Easing.OutQuad }
                    ScriptAction { script: ratingLayer.built = false }
                }
            }
        ]

        Loader {
            id: ratingPrompt
            objectName: "ratingPrompt"
            anchors.fill: parent
            active: ratingLayer.built
            asynchronous: true
            // By address, so the prompt's blur effects (and the shader
            // compiler their module loads) are loaded once a chat has an
            // answer (for the warm-up above), not with every chat.
            source: "../RatingPrompt/RatingPromptView.qml"
            onLoaded: {
                item.dismissAction = function() { frame.dismissRatingPrompt(); };
                item.backdropColor = Qt.binding(() => screen.color);
                item.backdrops = [bar, scroller, input];
                item.backdropY = Qt.binding(() => -ratingLayer.y);
                item.dark = Qt.binding(() => screen.dark);
                item.model.appeared();
            }
        }
    }
}
