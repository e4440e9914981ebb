import QtQuick
import QtQuick.Controls
import Varlo

// The row where the student types: the attachment tile, then the growing
// text field with its send button. Enter sends, Shift+Enter breaks the line.
Row {
    id: row

    property string text
    property bool inputFocused: false
    property bool isTutor: false
    property bool needToWaiting: false
    property var sendAction: function() {}
    property var attachmentAction: function() {}
    property bool dark: Resources.dark

    signal textEdited(string text)
    signal focusEdited(bool focused)

    readonly property bool isSendDisabled: text.length === 0 || needToWaiting
    readonly property alias field: edit

    width: parent ? parent.width : 390
    leftPadding: 16
    rightPadding: 16
    spacing: 8

    function submit() {
        row.sendAction();
    }

    onInputFocusedChanged: {
        if (inputFocused && !edit.activeFocus)
            edit.forceActiveFocus();
        else if (!inputFocused && edit.activeFocus)
            edit.focus = false;
    }

    Rectangle {
        id: attachment
        objectName: "attachmentButton"
        anchors.bottom: tile.bottom
        width: 52
        height: 52
        radius: 18
        color: Qt.rgba(tileColor.r, tileColor.g, tileColor.b, 0.82)
        readonly property color tileColor: Resources.color("bg/Elevated/Secondary", row.dark)
        readonly property bool enabled: !row.needToWaiting
        opacity: enabled ? 1 : 0.4
        Accessible.role: Accessible.Button
        Accessible.name: "Attach photo"

        ResourceImage {
            objectName: "paperclip"
            anchors.centerIn: parent
            name: "Icons/Paperclip"
        }
        ExclusiveTapHandler {
            enabled: attachment.enabled
            onTapped: row.attachmentAction()
        }
    }

    Rectangle {
        id: tile
        width: row.width - row.leftPadding - row.rightPadding - attachment.width - row.spacing
        height: Math.max(52, scroller.height + 12)
        radius: 18
        color: attachment.color

        Flickable {
            id: scroller
            objectName: "inputScroller"
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 16 - 10 - 32 - 10
            height: InputFieldScrolling.viewportHeight(edit.implicitHeight, edit.lineCount,
                                                       edit.topPadding, edit.bottomPadding)
            contentHeight: edit.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            flickableDirection: Flickable.VerticalFlick

            // Sizes and the cursor settle in any order; each change re-derives the position.
            function followCursor() {
                contentY = InputFieldScrolling.contentYShowingCursor(
                    contentY, height, contentHeight, edit.lineCount, edit.cursorRectangle.y,
                    edit.cursorRectangle.y + edit.cursorRectangle.height, edit.topPadding, edit.bottomPadding);
            }
            onHeightChanged: followCursor()
            onContentHeightChanged: followCursor()

            TextEdit {
                id: edit
                objectName: "inputField"
                width: scroller.width
                text: row.text
                wrapMode: TextEdit.Wrap
                font.pixelSize: 17
                topPadding: 6
                bottomPadding: 6
                color: Resources.color("label/primary", row.dark)
                selectionColor: row.isTutor ? Resources.color("Gradients/Aurora/Start", row.dark)
                                            : Resources.color("Tint/Primary", row.dark)
                selectByMouse: true
                onTextChanged: if (text !== row.text) row.textEdited(text)
                onCursorRectangleChanged: scroller.followCursor()
                onActiveFocusChanged: if (activeFocus !== row.inputFocused) row.focusEdited(activeFocus)

                cursorDelegate: Rectangle {
                    width: 2
                    color: edit.selectionColor
                    visible: edit.cursorVisible
                }

                Keys.onPressed: (event) => {
                    if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter)
                        return;
                    event.accepted = true;
                    if (event.modifiers & Qt.ShiftModifier) {
                        if (edit.selectedText.length > 0)
                            edit.remove(edit.selectionStart, edit.selectionEnd);
                        edit.insert(edit.cursorPosition, "\n");
                    } else {
                        row.submit();
                    }
                }
            }
        }

        // The placeholder lets taps through to the field below it.
        Item {
            anchors.left: scroller.left
            anchors.verticalCenter: parent.verticalCenter
            width: scroller.width
            height: placeholder.height
            opacity: row.text.length === 0 ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 150 } }

            GradientText {
                id: placeholder
                objectName: "tutorPlaceholder"
                visible: row.isTutor
                width: Math.min(implicitWidth, parent.width)
                text: Texts.text("chat.inputview.tutor.placeholder")
                font.pixelSize: 17
                gradient: GradientText.Aurora
                dark: row.dark
            }
            Text {
                objectName: "placeholder"
                visible: !row.isTutor
                width: parent.width
                elide: Text.ElideRight
                maximumLineCount: 1
                text: Texts.text("chat.lmkHowToHelp")
                font.pixelSize: 17
                color: Resources.color("label/secondary", row.dark)
            }
        }

        SendButton {
            id: send
            objectName: "sendButton"
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            disabled: row.isSendDisabled
            isTutor: row.isTutor
            dark: row.dark
            onTapped: {
                row.focusEdited(false);
                if (!row.isSendDisabled)
                    row.sendAction();
            }
        }
    }
}
