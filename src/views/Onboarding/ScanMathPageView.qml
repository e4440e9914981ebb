import QtQuick
import Varlo

// The scanning frame growing in, with the maths picture above it.
Item {
    id: page

    property bool dark: Resources.dark

    OnboardingFrameView {
        anchors.centerIn: parent
        dark: page.dark
        z: 1
        opacity: 0
        scale: 0.5
        Component.onCompleted: { opacity = 1; scale = 1; }
        Behavior on opacity { NumberAnimation { duration: 400 } }
        Behavior on scale { NumberAnimation { duration: 400; easing.type: Easing.OutBack } }
    }
    CornerRotateImage {
        anchors.centerIn: parent
        z: 2
        source: Resources.image("Onboarding/Math")
    }
}
