import QtQuick
import Varlo

// A screen presented over everything else: it slides up over a dimmed
// background and closes by its close button or, when `dragToDismiss` and the
// screen does not set `interactiveDismissDisabled`, by a drag down from its
// grabber or its screen. The owner opens it by setting `presented` and must clear that
// on `dismissed()`. Nothing of the sheet exists while it is closed: its
// screen is made on opening and deleted once closed.
//     Sheet { presented: state; onDismissed: state = false; build: p => builder.makeX(p) }
//     Sheet { presented: state; onDismissed: state = false; content: Component { DetailedView {} } }
Item {
    id: sheet

    property bool presented: false
    property bool dragToDismiss: true
    // Off where the screen draws its own close control: the chat asks before
    // it ends a chat with unsent text, which this button would skip.
    property bool showsCloseButton: true
    // function(parent: Item): Item, as for ScreenHost.
    property var build
    // The screen as a component, used when there is no `build` function.
    property Component content
    // A tap on the dimmed background, or Escape, closes the sheet.
    property bool closesOnTapOutside: false
    // Opens over half the window (the medium detent) instead of nearly all of
    // it, and can be pulled up to the large detent.
    property bool mediumHeight: false
    property bool dark: Resources.dark
    property color color: Resources.color("bg/Base/Primary", sheet.dark)
    // On: the screen is made at once, out of sight, and the sheet slides up
    // once the screen's `readyToShow` holds.
    property bool waitsForScreen: false
    readonly property Item screen: frame.item ? frame.item.screen : null
    // 0 closed, 1 open; animated between.
    property real progress: presented && (!waitsForScreen || (screen !== null && screen.readyToShow)) ? 1 : 0
    readonly property bool shown: presented || progress > 0
    // Fully open and at rest: what lies below is out of sight.
    readonly property bool covering: progress === 1 && frame.item !== null && frame.item.dragOffset === 0

    // The user closed the sheet.
    signal dismissed()

    // Closes the sheet from inside its screen.
    function dismissScreen() {
        if (sheet.presented)
            sheet.dismissed();
    }

    anchors.fill: parent
    visible: shown
    // While it falls the sheet still keeps presses from what lies beneath
    // (its frame disables the screen). Opened again meanwhile, it drops the
    // falling screen and makes a new one, with new view models.
    onPresentedChanged: {
        if (presented && frame.item) {
            frame.active = false;
            frame.active = Qt.binding(() => sheet.shown);
        }
    }

    Behavior on progress { NumberAnimation { duration: 350; easing.type: Easing.OutCubic } }

    Loader {
        id: frame
        anchors.fill: parent
        active: sheet.shown
        sourceComponent: SheetFrame { owner: sheet }
    }
}
