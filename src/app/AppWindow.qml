import QtQuick
import QtQuick.Window
import Varlo

// The app's one window, phone-sized; its content is the root view.
Window {
    id: window

    required property ViewsBuilder viewsBuilder

    width: 390
    height: 844
    minimumWidth: 390
    // The launch shows it once its colour is the splash's.
    visible: false
    title: "Varlo"
    color: Resources.color("bg/Base/Primary", Resources.dark)

    // The desktop's Quit key (Ctrl+Q) ends the app as closing its window does.
    Shortcut {
        sequences: [StandardKey.Quit]
        context: Qt.ApplicationShortcut
        onActivated: window.close()
    }

    ScreenHost {
        objectName: "rootHost"
        anchors.fill: parent
        build: parent => window.viewsBuilder.makeRootView(parent)
    }
}
