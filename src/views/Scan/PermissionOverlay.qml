import QtQuick
import Varlo

// Dims what lies behind to 30 % black and slides the permission card up
// from the bottom edge while `presented`. The card is made by `build` when
// it is shown and released when it has gone.
Item {
    id: overlay

    property bool presented: false
    // function(parent: Item): Item — the card.
    property var build
    // What lies behind the card, for its material: the screen's colour and
    // the items on it, in the overlay's coordinates.
    property color backdropColor: "black"
    property list<Item> backdrops
    // 0 away, 1 in place; a spring without overshoot.
    property real progress: presented ? 1 : 0
    Behavior on progress { NumberAnimation { duration: 500; easing.type: Easing.OutCubic } }
    readonly property real dimming: 0.3 * progress

    // While it falls the dimming still keeps presses from what lies
    // beneath; only the card stops taking them.
    visible: progress > 0

    Rectangle {
        objectName: "permissionDimming"
        anchors.fill: parent
        color: "black"
        opacity: overlay.dimming

        PressBlocker {}
    }

    ScreenHost {
        id: host
        objectName: "permissionCard"
        x: 0
        width: overlay.width
        height: screen ? screen.implicitHeight : 0
        y: overlay.height - height * overlay.progress
        active: overlay.progress > 0 && overlay.build !== undefined
        enabled: overlay.presented
        build: overlay.build
    }
    Binding {
        target: host.screen
        when: host.screen !== null
        property: "backdrops"
        value: overlay.backdrops
    }
    Binding {
        target: host.screen
        when: host.screen !== null
        property: "backdropColor"
        value: overlay.backdropColor
    }
    Binding {
        target: host.screen
        when: host.screen !== null
        property: "backdropY"
        value: -host.y
    }
    Binding {
        target: host.screen
        when: host.screen !== null
        property: "backdropDimming"
        value: overlay.dimming
    }

    OverlayEscape {
        open: overlay.presented
        within: host.screen
    }
}
