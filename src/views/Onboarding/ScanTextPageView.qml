import QtQuick
import Varlo

// The scanning frame in place, with the handwriting picture above it;
// leaving, the frame fades and shrinks away.
Item {
    id: page

    property bool dark: Resources.dark
    property bool leaving: false

    OnboardingFrameView {
        objectName: "textPageFrame"
        anchors.centerIn: parent
        dark: page.dark
        opacity: page.leaving ? 0 : 1
        scale: page.leaving ? 0.5 : 1
        Behavior on opacity { NumberAnimation { duration: 400 } }
        Behavior on scale { NumberAnimation { duration: 400 } }
    }
    CornerRotateImage {
        objectName: "writingPicture"
        anchors.centerIn: parent
        leaving: page.leaving
        name: "Onboarding/Writing"
    }
}
