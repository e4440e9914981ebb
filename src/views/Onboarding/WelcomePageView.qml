import QtQuick
import Varlo

// The welcome page's logo, turning upright as it slides in.
Item {
    property bool leaving: false

    CornerRotateImage {
        objectName: "welcomeLogo"
        anchors.centerIn: parent
        leaving: parent.leaving
        name: "Onboarding/Logo"
    }
}
