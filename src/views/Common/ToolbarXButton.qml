import QtQuick

// The close button of toolbars. `filled` picks between its two layouts: the
// cross on a filled circle, or the bare cross.
CloseButtonBase {
    filled: true
}
