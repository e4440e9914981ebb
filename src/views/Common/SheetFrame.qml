import QtQuick
import Varlo

// What an open Sheet draws: the dimming, the panel with its screen, the
// grabber that drags it down and the close button.
Item {
    id: frame

    required property Item owner
    readonly property Item screen: host.screen ? host.screen : contentLoader.item
    readonly property real dragOffset: panel.dragOffset
    readonly property bool screenPaints: screen instanceof Rectangle

    // Escape taps the screen's close or cancel control, else closes the
    // sheet as its close button or its dimming would; what's new has none.
    OverlayEscape {
        open: frame.owner.presented
        within: frame.screen
        fallback: frame.owner.showsCloseButton || frame.owner.closesOnTapOutside
                  ? () => frame.owner.dismissScreen() : null
    }

    Rectangle {
        id: dimming
        anchors.fill: parent
        color: "black"
        opacity: 0.4 * frame.owner.progress * (1 - Math.max(0, panel.dragOffset) / Math.max(1, frame.height))

        // Nothing below a sheet takes input. A tap on it while the sheet
        // still rises is the quick second tap of what opened it, not a way out.
        PressBlocker {
            objectName: "sheetDimming"
            onClicked: if (frame.owner.closesOnTapOutside && frame.owner.progress === 1) frame.owner.dismissScreen()
        }
    }

    Rectangle {
        id: panel
        objectName: "sheetPanel"

        // Down from the resting height when positive; pulled up, growing, when negative.
        property real dragOffset: 0
        readonly property real restingY: 12
        // The panel's height at each detent.
        readonly property real largeDetent: frame.height - restingY
        readonly property real mediumDetent: Math.min(largeDetent, Math.max(320, frame.height / 2))
        // A sheet with the medium detent opens there and can be pulled up to the large one.
        property bool atLarge: !frame.owner.mediumHeight
        readonly property real restingHeight: atLarge ? largeDetent : mediumDetent
        // Set while the offset is restated against another detent, which must not animate.
        property bool restating: false

        // How much of the panel shows above the window's bottom edge.
        function shownHeight() { return height - Math.max(0, dragOffset); }

        // Where a drag let go leaves the panel: closed, or at the nearer detent.
        function settle(velocity) {
            const shown = shownHeight();
            const between = (largeDetent + mediumDetent) / 2;
            const lowest = frame.owner.mediumHeight ? mediumDetent : largeDetent;
            const farOrFlicked = shown < lowest - frame.height * 0.25
                    || (velocity > 800 && !(atLarge && frame.owner.mediumHeight));
            if (frame.owner.dragToDismiss && farOrFlicked) {
                frame.owner.dismissScreen();
            } else if (frame.owner.mediumHeight) {
                restating = true;
                atLarge = velocity < -800 || (velocity <= 800 && shown > between);
                dragOffset = restingHeight - shown;
                restating = false;
            }
            dragOffset = 0;
        }

        x: 0
        width: frame.width
        height: Math.min(largeDetent, restingHeight + Math.max(0, -dragOffset))
        y: frame.height - height * frame.owner.progress + Math.max(0, dragOffset)
        color: "transparent"
        clip: true
        // A falling sheet's screen takes nothing; the dimming beneath keeps every press.
        enabled: frame.owner.presented

        // Rounded at the top only: the bottom corners lie below the clip, so
        // the bottom edge meets the window's square. A screen that paints its
        // own background would square the top corners: it is rounded like the
        // sheet, which paints the screen's colour beneath it.
        Rectangle {
            id: background
            objectName: "sheetBackground"
            anchors { fill: parent; bottomMargin: -radius }
            radius: 12
            color: frame.screenPaints ? frame.screen.color : frame.owner.color
        }
        Binding {
            target: frame.screen
            when: frame.screenPaints
            property: "radius"
            value: background.radius
        }

        Behavior on dragOffset {
            enabled: !swipe.dragging && !panel.restating
            NumberAnimation { duration: 250; easing.type: Easing.OutCubic }
        }

        // Presses on the panel stay on the panel.
        PressBlocker {}

        // Drags the sheet by its grabber, or from anywhere on its screen
        // whose content is at its top.
        SheetSwipe {
            id: swipe
            anchors.fill: parent
            takesSwipes: grabber.visible
            grabberHeight: grabber.height
            // Up only as far as the large detent.
            onMoved: translation => panel.dragOffset = Math.max(panel.restingHeight - panel.largeDetent, translation)
            onReleased: velocity => panel.settle(velocity)

            ScreenHost {
                id: host
                anchors.fill: parent
                active: frame.owner.build !== undefined
                build: frame.owner.build
            }

            Loader {
                id: contentLoader
                anchors.fill: parent
                active: frame.owner.build === undefined
                sourceComponent: frame.owner.content
            }
        }

        Item {
            id: grabber
            objectName: "sheetGrabber"
            anchors { top: parent.top; left: parent.left; right: parent.right }
            height: 28
            // A screen may refuse to be dragged away, as a chat with a new
            // conversation does; a sheet with two detents still moves between them.
            visible: (frame.owner.dragToDismiss || frame.owner.mediumHeight)
                     && !(frame.screen && frame.screen.interactiveDismissDisabled === true)

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 6
                width: 36
                height: 5
                radius: 2.5
                color: Resources.color("label/tertiary", frame.owner.dark)
            }
        }

        XButton {
            objectName: "sheetCloseButton"
            visible: frame.owner.showsCloseButton
            anchors { top: parent.top; right: parent.right; topMargin: 16; rightMargin: 16 }
            z: 1
            dark: frame.owner.dark
            action: function() { frame.owner.dismissScreen(); }
        }
    }
}
