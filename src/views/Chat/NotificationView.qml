import QtQuick
import Varlo

// An in-chat notice: its statement in `accent`, then the quieter hint. It is
// rich text, so it takes the notice's raw value, never a string: only the
// app's own table texts, escaped, reach it.
Text {
    id: notice

    property int notification: -1
    property color accent: Resources.color("Tint/Sunset", dark)
    property bool dark: Resources.dark

    text: NotificationText.attributedNotice(notification, accent, dark)
    textFormat: Text.RichText
    wrapMode: Text.Wrap
    font.pixelSize: 15
}
