import QtQuick
import Varlo

// The history tab: stored conversations in dated sections, newest first,
// filtered by kind, deleted by a swipe, reopened read-only in a chat sheet.
// With nothing stored it invites a new chat.
Rectangle {
    id: history

    required property HistoryViewModel viewModel
    required property ChatBuilder chatBuilder
    // The conversation open in the read-only sheet: {id, type, title}, or null.
    property var conversation: null
    property bool isChatPresented: false
    property bool dark: Resources.dark
    // Sheets cover the whole window, tab bar included.
    readonly property Item sheetLayer: Window.window ? Window.window.contentItem : history

    color: Resources.color("bg/Base/Primary", dark)

    Binding {
        target: history.viewModel
        property: "onScreen"
        // Made on its own, then put in its tab, maybe a hidden one: it is on
        // screen once in the window and shown, as it stands after that turn.
        value: history.visible && history.Window.window !== null
        delayed: true
    }

    // The empty screen and the list cross-fade with the default curve.
    HistoryEmptyView {
        objectName: "historyEmpty"
        anchors.fill: parent
        opacity: history.viewModel.isEmpty ? 1 : 0
        visible: opacity > 0
        enabled: history.viewModel.isEmpty
        Behavior on opacity { DefaultAnimation {} }
        dark: history.dark
        action: function() { history.isChatPresented = true; }
    }

    Loader {
        id: listLoader
        objectName: "historyList"
        anchors.fill: parent
        opacity: history.viewModel.isEmpty ? 0 : 1
        active: !history.viewModel.isEmpty || opacity > 0
        enabled: !history.viewModel.isEmpty
        // Made between frames while the tab is out of sight: the first
        // conversation saved from a chat would otherwise hold that chat's frame.
        asynchronous: !history.visible
        Behavior on opacity { DefaultAnimation {} }
        sourceComponent: Item {
            id: listScreen

            // The row whose Delete shows, if any.
            property HistoryRow swipedRow: null
            function forgetSwipe(row) { if (swipedRow === row) swipedRow = null; }

            TitleBar {
                id: navigationBar
                objectName: "historyTitleBar"
                anchors { left: parent.left; right: parent.right; top: parent.top }
                title: Texts.text("typeView.history")
                flickable: list
                dark: history.dark

                HistoryFilterControl {
                    objectName: "filterControl"
                    anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    visible: history.viewModel.prompts.length >= 2
                    viewModel: history.viewModel
                    dark: history.dark
                }
            }

            ListView {
                id: list
                objectName: "historyListView"
                anchors { left: parent.left; right: parent.right; top: navigationBar.bottom; bottom: parent.bottom }
                clip: true
                model: history.viewModel
                header: LargeTitle {
                    text: navigationBar.title
                    dark: history.dark
                }
                // Ends above the floating tab bar.
                footer: Item { width: list.width; height: 80 }
                reuseItems: true

                // Rows that come and go fade with the default curve; the rest slide into place.
                add: Transition { DefaultAnimation { property: "opacity"; from: 0; to: 1 } }
                remove: Transition { DefaultAnimation { property: "opacity"; to: 0 } }
                // A row still fading in when a newer one pushes it down ends
                // its fade there: this transition takes over from its entrance.
                displaced: Transition {
                    DefaultAnimation { property: "y" }
                    DefaultAnimation { property: "opacity"; to: 1 }
                }

                section.property: "section"
                section.delegate: SectionHeader {
                    required property string section
                    width: list.width
                    leftPadding: 16
                    rightPadding: 16
                    topPadding: 8
                    bottomPadding: 8
                    text: section
                    dark: history.dark
                }

                delegate: HistoryRow {
                    id: row
                    width: list.width
                    dark: history.dark
                    onClicked: {
                        history.viewModel.conversationChosen();
                        history.conversation = {id: conversationId, type: type, title: title};
                    }
                    onDeleteRequested: {
                        // A deleted row's Delete no longer shows: the next tap is the student's own.
                        listScreen.forgetSwipe(row);
                        history.viewModel.deleteConversation(conversationId);
                    }
                    swipe.onCompleted: listScreen.swipedRow = row
                    // A reused item keeps its swipe: it no longer stands for a shown row.
                    ListView.onPooled: listScreen.forgetSwipe(row)
                    // It may have been faded out as a removed row.
                    ListView.onReused: row.opacity = 1
                }
            }

            // While a row shows Delete, the first tap anywhere else, the tab
            // bar included, only hides it; a press on Delete goes on to the row.
            PressBlocker {
                id: swipeDismissal
                objectName: "swipeDismissal"
                parent: history.sheetLayer
                enabled: history.visible && listScreen.swipedRow !== null && listScreen.swipedRow.swipe.position !== 0
                onPressed: mouse => {
                    const action = listScreen.swipedRow.swipe.rightItem;
                    mouse.accepted = !(action && action.contains(action.mapFromItem(swipeDismissal, mouse.x, mouse.y)));
                }
                onReleased: listScreen.swipedRow.swipe.close()
            }
        }
    }

    Sheet {
        objectName: "readChatSheet"
        showsCloseButton: false
        // Its rows are laid out and typeset first, off the main thread.
        waitsForScreen: true
        parent: history.sheetLayer
        presented: history.conversation !== null
        onDismissed: history.conversation = null
        build: parent => history.chatBuilder.makeRead(parent, history.conversation.id,
                history.conversation.type, history.conversation.title)
    }

    Sheet {
        objectName: "newChatSheet"
        showsCloseButton: false
        parent: history.sheetLayer
        presented: history.isChatPresented
        onDismissed: history.isChatPresented = false
        build: parent => history.chatBuilder.makeText(parent, "other")
    }
}
