import QtQuick

// The platform's default animation: a third of a second, easing in and out.
NumberAnimation {
    duration: 350
    easing.type: Easing.InOutQuad
}
