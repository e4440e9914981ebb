import QtQuick
import Varlo

// The scanning frame shared by the two scan pages, over a frosted backing.
Item {
    id: frame

    property bool dark: Resources.dark

    implicitWidth: border.implicitWidth
    implicitHeight: border.implicitHeight

    Rectangle {
        anchors.fill: parent
        radius: 24
        color: Resources.color("bg/Base/Primary", frame.dark)
        opacity: 0.6
    }
    Image {
        id: border
        anchors.centerIn: parent
        source: Resources.image("Onboarding/ScanningBorder")
    }
    Image {
        anchors.centerIn: parent
        source: Resources.image("Onboarding/scanningFrame")
    }
}
