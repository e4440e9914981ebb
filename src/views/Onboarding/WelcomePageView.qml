import QtQuick
import Varlo

// The welcome page's logo, turning upright as it slides in.
Item {
    CornerRotateImage {
        anchors.centerIn: parent
        source: Resources.image("Onboarding/Logo")
    }
}
