import QtQuick
import Varlo

// Around its parent while the parent has the keyboard: which control Return
// or Space acts on.
Rectangle {
    property bool dark: Resources.dark

    anchors.fill: parent
    anchors.margins: -3
    color: "transparent"
    border.width: 2
    border.color: Resources.color("Tint/Primary", dark)
    visible: parent.activeFocus
}
