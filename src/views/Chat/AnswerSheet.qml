import QtQuick
import QtQuick.Controls
import Varlo

// A sheet rising from the bottom of the window over everything, while `shown`.
Popup {
    id: sheet

    property bool shown: false
    // Half the window (the medium detent) instead of nearly all of it.
    property bool mediumHeight: false
    property bool dark: Resources.dark

    parent: Overlay.overlay
    width: parent ? parent.width : 390
    height: parent ? (mediumHeight ? Math.max(320, parent.height / 2) : parent.height - 24) : 600
    y: parent ? parent.height - height : 0
    modal: true
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    onShownChanged: shown ? open() : close()
    Component.onCompleted: if (shown) open()

    background: Rectangle {
        radius: 12
        color: Resources.color("bg/Elevated/Primary", sheet.dark)
    }

    enter: Transition {
        NumberAnimation { property: "y"; from: sheet.parent ? sheet.parent.height : 800; duration: 250; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "y"; to: sheet.parent ? sheet.parent.height : 800; duration: 200; easing.type: Easing.InCubic }
    }
}
