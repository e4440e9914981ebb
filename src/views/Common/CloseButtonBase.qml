import QtQuick
import Varlo

// What every close button shares: a 24-point circle holding the cross, which
// is also its hit area; a tap signals a selection haptic, then runs `action`.
Item {
    id: button

    property var action: function() {}
    property bool filled: true
    property bool dark: Resources.dark
    // Escape on the overlay it sits on taps it (OverlayEscape).
    readonly property bool dismisses: true

    implicitWidth: 24
    implicitHeight: 24
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: "Close"
    Accessible.onPressAction: button.activate()

    function activate() {
        HapticFeedback.selectionChanged();
        button.action();
    }

    containmentMask: QtObject {
        function contains(point: point): bool {
            const r = Math.min(button.width, button.height) / 2;
            const dx = point.x - button.width / 2;
            const dy = point.y - button.height / 2;
            return dx * dx + dy * dy <= r * r;
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: button.filled ? Resources.color("fill/primary", button.dark) : "transparent"
    }

    XMarkGlyph {
        anchors.centerIn: parent
        color: Resources.color("label/secondary", button.dark)
    }

    ExclusiveTapHandler {
        onTapped: button.activate()
    }

    Keys.onSpacePressed: button.activate()
}
