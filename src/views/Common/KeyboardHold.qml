import QtQuick

// While `held`, `taker` has the keyboard: keys typed over an overlay never
// reach a field beneath it, whose Return would send. What had the keyboard
// before gets it back when the hold ends, unless the student has put it
// somewhere else meanwhile.
QtObject {
    id: hold

    property bool held: false
    property Item taker: null
    // What had the keyboard when the hold began; null once deleted.
    property Item previous: null

    function inside(item, root) {
        for (let it = item; it; it = it.parent) {
            if (it === root)
                return true;
        }
        return false;
    }

    // The item with the keyboard, or null when no item of the window has it.
    function focusedIn(window) {
        const focused = window ? window.activeFocusItem : null;
        return focused === (window ? window.contentItem : null) ? null : focused;
    }

    function take() {
        const window = hold.taker ? hold.taker.Window.window : null;
        if (!hold.held || !window)
            return;
        const focused = focusedIn(window);
        if (focused && inside(focused, hold.taker))
            return;
        hold.previous = focused;
        hold.taker.forceActiveFocus();
    }

    function giveBack() {
        const back = hold.previous;
        hold.previous = null;
        if (!back || !back.visible || !back.enabled || !back.Window.window)
            return;
        // A scope around the overlay has it when the overlay, closing, was
        // disabled: that is no place the student chose.
        const focused = focusedIn(back.Window.window);
        if (focused && !inside(focused, hold.taker) && !inside(hold.taker, focused))
            return;
        back.forceActiveFocus();
    }

    onHeldChanged: hold.held ? take() : giveBack()
    onTakerChanged: take()
    Component.onCompleted: take()
}
