import QtQuick
import Varlo

// An in-chat notice: its statement in `accent`, then the quieter hint.
Text {
    id: notice

    property string prefix
    property string suffix
    property color accent: Resources.color("Tint/Sunset", dark)
    property bool dark: Resources.dark

    text: NotificationText.attributedMessage(prefix, suffix, accent, dark)
    textFormat: Text.RichText
    wrapMode: Text.Wrap
    font.pixelSize: 15
}
