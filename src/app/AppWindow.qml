import QtQuick
import QtQuick.Window

// The app's one window, phone-sized. Shows an interim screen until the
// root view is built.
Window {
    id: window
    width: 390
    height: 844
    minimumWidth: 390
    visible: true
    title: "Varlo"
    color: "#000000"

    Text {
        anchors.centerIn: parent
        text: "Varlo"
        color: "#ffffff"
        font.pixelSize: 34
        font.weight: Font.Bold
    }
}
