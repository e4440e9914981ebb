import QtQuick
import Qt5Compat.GraphicalEffects
import Varlo

// The scanning frame shared by the two scan pages, over a frosted backing,
// the whole cut out by the scanning mask.
Item {
    id: frame

    property bool dark: Resources.dark
    // The software scene graph draws no shader effects: there the frame shows unmasked.
    readonly property bool masked: GraphicsInfo.api !== GraphicsInfo.Software

    implicitWidth: border.implicitWidth
    implicitHeight: border.implicitHeight

    Item {
        id: stack
        anchors.fill: parent
        visible: !frame.masked

        // The backing colour blurred 10 points: soft edges that fade into what lies behind.
        RectangularGlow {
            objectName: "frameBacking"
            anchors.fill: parent
            anchors.margins: glowRadius / 2
            glowRadius: 10
            cornerRadius: 24 + glowRadius
            color: Qt.rgba(backing.r, backing.g, backing.b, 0.6)
            readonly property color backing: Resources.color("bg/Base/Primary", frame.dark)
        }
        ResourceImage {
            id: border
            objectName: "scanningBorder"
            anchors.centerIn: parent
            name: "Onboarding/ScanningBorder"
        }
        ResourceImage {
            objectName: "scanningFrame"
            anchors.centerIn: parent
            name: "Onboarding/scanningFrame"
        }
    }

    ResourceImage {
        id: mask
        anchors.fill: parent
        visible: false
        name: "Onboarding/ScanningMask"
    }
    OpacityMask {
        objectName: "frameMask"
        anchors.fill: parent
        visible: frame.masked
        source: stack
        maskSource: mask
    }
}
