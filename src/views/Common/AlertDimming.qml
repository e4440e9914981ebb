import QtQuick
import Varlo

// What an alert or a confirmation dialog lays over the screen behind it.
Rectangle {
    property bool dark: Resources.dark

    color: Qt.rgba(0, 0, 0, dark ? 0.48 : 0.2)
}
