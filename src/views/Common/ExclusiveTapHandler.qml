import QtQuick

// The one way a control takes a tap: every tappable control of the app uses
// this handler (or is a Qt Quick Controls button), never a plain TapHandler.
// A plain TapHandler only watches a press, which then goes on to whatever
// lies beneath, even under a sheet, cover or dialog. This one takes the
// press for itself; a tap counts when the release is still on the control,
// and a Flickable around it still takes over a drag. Never put it on a
// Text, which passes presses on: a tappable text is a TextButton.
TapHandler {
    gesturePolicy: TapHandler.ReleaseWithinBounds
}
