import QtQuick
import Varlo

// Escape on an overlay does what the overlay's own way out does: the first
// shown close or cancel control (one with `dismisses`) in `within`, else
// `fallback`; an overlay with neither ignores it. While `open`, the overlay
// opened last takes Escape; a popup over it takes it first. While `open`,
// `within` also has the keyboard, which goes back where it was on closing.
Shortcut {
    id: overlayEscape

    property bool open: true
    property Item within: null
    // function(), or null.
    property var fallback: null

    readonly property KeyboardHold keyboard: KeyboardHold {
        held: overlayEscape.open
        taker: overlayEscape.within
    }

    function dismissControl(item) {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i];
            if (!child.visible || !child.enabled)
                continue;
            if (child.dismisses === true)
                return child;
            const found = dismissControl(child);
            if (found)
                return found;
        }
        return null;
    }

    sequences: [StandardKey.Cancel]
    context: Qt.WindowShortcut
    enabled: open && OverlayStack.top === overlayEscape
    onActivated: {
        const control = within ? dismissControl(within) : null;
        if (control)
            control.activate();
        else if (typeof fallback === "function")
            fallback();
    }
    onOpenChanged: open ? OverlayStack.raise(overlayEscape) : OverlayStack.lower(overlayEscape)
    Component.onCompleted: if (open) OverlayStack.raise(overlayEscape)
    Component.onDestruction: OverlayStack.lower(overlayEscape)
}
