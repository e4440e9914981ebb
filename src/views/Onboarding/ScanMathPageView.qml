import QtQuick
import Varlo

// The scanning frame growing in, with the maths picture above it; leaving,
// the frame goes at once (the text page shows its own in the same place).
Item {
    id: page

    property bool dark: Resources.dark
    property bool leaving: false

    OnboardingFrameView {
        anchors.centerIn: parent
        dark: page.dark
        visible: !page.leaving
        z: 1
        opacity: 0
        scale: 0.5
        Component.onCompleted: { opacity = 1; scale = 1; }
        Behavior on opacity { NumberAnimation { duration: 400 } }
        Behavior on scale { NumberAnimation { duration: 400; easing.type: Easing.OutBack } }
    }
    CornerRotateImage {
        objectName: "mathPicture"
        anchors.centerIn: parent
        z: 2
        leaving: page.leaving
        name: "Onboarding/Math"
    }
}
