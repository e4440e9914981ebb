import QtQuick
import Varlo

// A 24-point catalogue image that acts as a button; a transparent tint keeps
// the artwork's own colours.
Image {
    id: button

    property string path
    property color tint: "transparent"
    property bool enabled: true
    signal tapped()

    width: 24
    height: 24
    sourceSize: Qt.size(24, 24)
    source: tint.a > 0 ? Resources.image(path, tint) : Resources.image(path)
    opacity: enabled ? 1 : 0.4

    Accessible.role: Accessible.Button
    Accessible.name: path

    ExclusiveTapHandler {
        enabled: button.enabled
        onTapped: button.tapped()
    }
}
