import QtQuick

// The one way an overlay (sheet, cover, card, prompt) keeps presses from
// what lies beneath it: laid over the overlay's whole area, under its
// controls, it takes every press and wheel turn that no control took, and
// stops taking them once the overlay is disabled or gone. It holds because
// every control takes its own press (ExclusiveTapHandler): a watching
// handler above it would pass the press on. Dialogs and menus are modal
// popups, which Qt blocks the same way.
MouseArea {
    anchors.fill: parent
    acceptedButtons: Qt.AllButtons
    onWheel: wheel => wheel.accepted = true
}
