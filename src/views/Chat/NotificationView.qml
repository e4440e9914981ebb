import QtQuick
import Varlo

// An in-chat notice: its statement in `accent`, then the quieter hint. Its
// text is rich, so the view takes the notice's raw value, never a string,
// and keeps the rich text inside where no user of the view can set it: only
// the app's own table texts, escaped, reach it.
Item {
    id: notice

    property int notification: -1
    property color accent: Resources.color("Tint/Sunset", dark)
    property bool dark: Resources.dark

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    Text {
        id: label
        width: notice.width
        text: NotificationText.attributedNotice(notice.notification, notice.accent, notice.dark)
        textFormat: Text.RichText
        wrapMode: Text.Wrap
        font.pixelSize: 15
    }
}
