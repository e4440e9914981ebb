import QtQuick
import Varlo

// The scanning frame in place, with the handwriting picture above it.
Item {
    id: page

    property bool dark: Resources.dark

    OnboardingFrameView {
        anchors.centerIn: parent
        dark: page.dark
    }
    CornerRotateImage {
        anchors.centerIn: parent
        source: Resources.image("Onboarding/Writing")
    }
}
