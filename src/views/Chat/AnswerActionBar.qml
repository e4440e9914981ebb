import QtQuick
import Varlo

// Copy and share, on a small frosted bar that hangs over an answer card's edge.
Rectangle {
    id: bar

    property bool dark: Resources.dark
    signal copyTapped()
    signal shareTapped()

    readonly property color foreground: Resources.color("label/primary", dark)

    width: 96
    height: 40
    radius: 12
    color: Qt.rgba(Resources.color("bg/Elevated/Tertiary", dark).r, Resources.color("bg/Elevated/Tertiary", dark).g,
                   Resources.color("bg/Elevated/Tertiary", dark).b, 0.92)
    border.width: 0.5
    border.color: Qt.rgba(foreground.r, foreground.g, foreground.b, 0.05)

    Row {
        anchors.centerIn: parent
        spacing: 16

        IconButton {
            objectName: "copyButton"
            path: "Icons/copy"
            tint: Resources.isTemplate("Icons/copy") ? bar.foreground : "transparent"
            onTapped: bar.copyTapped()
        }
        IconButton {
            objectName: "shareButton"
            path: "Icons/share"
            tint: bar.foreground
            onTapped: bar.shareTapped()
        }
    }
}
