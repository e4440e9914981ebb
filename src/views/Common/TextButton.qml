import QtQuick

// A text that takes taps. The tap is taken by this item around the text,
// never by the Text itself: a Text lets a press it does not use as a link
// go on to what lies beneath (a sheet's or prompt's blocker takes it then).
Item {
    id: button

    property alias text: label.text
    property alias font: label.font
    property alias color: label.color
    // The text itself, for its padding, wrapping and underline.
    property alias label: label
    // The overlay's one way out, as a Cancel is: Escape on the overlay taps it (OverlayEscape).
    property bool dismisses: false
    signal tapped()

    function activate() { button.tapped(); }

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight
    Accessible.role: Accessible.Button
    Accessible.name: label.text

    Text {
        id: label
        width: parent.width
        textFormat: Text.PlainText
    }
    ExclusiveTapHandler { onTapped: button.tapped() }
}
