import QtQuick
import QtQuick.Shapes
import Varlo

// The 32-point send button: an arrow on the chat's gradient, or greyed out.
Item {
    id: button

    property bool disabled: true
    property bool isTutor: false
    property bool dark: Resources.dark
    signal tapped()

    width: 32
    height: 32
    Accessible.role: Accessible.Button
    Accessible.name: "Send"

    // The shadow, only while enabled.
    ShapeShadow {
        objectName: "sendShadow"
        visible: !button.disabled
        shapeRadius: 8
        glowRadius: 2
        tint: Qt.rgba(0.02, 0.71, 0.76, 1)
        tintOpacity: 0.3
    }

    Rectangle {
        objectName: "disabledFace"
        anchors.fill: parent
        visible: button.disabled
        radius: 8
        color: button.dark ? Qt.rgba(0.46, 0.46, 0.5, 0.24) : Qt.rgba(0.46, 0.46, 0.5, 0.12)
    }

    GradientRectangle {
        objectName: "gradientFace"
        anchors.fill: parent
        visible: !button.disabled
        radius: 8
        gradient: button.isTutor ? GradientText.Aurora : GradientText.Mint
        dark: button.dark
    }

    Shape {
        anchors.centerIn: parent
        width: 14
        height: 16
        ShapePath {
            strokeWidth: 2.2
            strokeColor: button.disabled ? (button.dark ? Qt.rgba(0.92, 0.92, 0.96, 0.16) : Qt.rgba(0.24, 0.24, 0.26, 0.18)) : "#ffffff"
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            startX: 7; startY: 15
            PathLine { x: 7; y: 1 }
            PathMove { x: 1; y: 7 }
            PathLine { x: 7; y: 1 }
            PathLine { x: 13; y: 7 }
        }
    }

    ExclusiveTapHandler {
        enabled: !button.disabled
        onTapped: button.tapped()
    }
}
