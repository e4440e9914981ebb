import QtQuick
import Varlo

// What an open Sheet draws: the dimming, the panel with its screen, the
// grabber that drags it down and the close button.
Item {
    id: frame

    required property Item owner
    readonly property Item screen: host.screen ? host.screen : contentLoader.item
    readonly property real dragOffset: panel.dragOffset

    focus: frame.owner.closesOnPressOutside
    Keys.onEscapePressed: event => {
        event.accepted = frame.owner.closesOnPressOutside;
        if (frame.owner.closesOnPressOutside)
            frame.owner.dismissScreen();
    }
    Component.onCompleted: if (frame.owner.closesOnPressOutside) forceActiveFocus()

    Rectangle {
        id: dimming
        anchors.fill: parent
        color: "black"
        opacity: 0.4 * frame.owner.progress * (1 - panel.dragOffset / Math.max(1, frame.height))

        // Nothing below a sheet takes input.
        PressBlocker {
            objectName: "sheetDimming"
            onPressed: if (frame.owner.closesOnPressOutside) frame.owner.dismissScreen()
        }
    }

    Rectangle {
        id: panel
        objectName: "sheetPanel"

        property real dragOffset: 0
        readonly property real restingY: 12

        x: 0
        width: frame.width
        height: frame.owner.mediumHeight ? Math.max(320, frame.height / 2) : frame.height - restingY
        y: frame.height - height * frame.owner.progress + dragOffset
        radius: 12
        color: frame.owner.color
        clip: true

        Behavior on dragOffset {
            enabled: !dragHandler.active
            NumberAnimation { duration: 250; easing.type: Easing.OutCubic }
        }

        // Presses on the panel stay on the panel.
        PressBlocker {}

        // Where the grabber is dragged: under the screen, so that the
        // screen's own controls in the top edge keep their taps.
        Item {
            objectName: "sheetGrabArea"
            anchors.fill: grabber
            visible: grabber.visible

            DragHandler {
                id: dragHandler
                target: null
                xAxis.enabled: false
                onTranslationChanged: panel.dragOffset = Math.max(0, translation.y)
                onActiveChanged: {
                    if (active)
                        return;
                    // Far enough, or flicked down: close; otherwise settle back.
                    const close = panel.dragOffset > frame.height * 0.25
                            || centroid.velocity.y > 800;
                    if (close)
                        frame.owner.dismissScreen();
                    panel.dragOffset = 0;
                }
            }

            // A drag handler only watches a press until the drag begins: the
            // area takes the press for itself, as a control does, so it never
            // reaches what lies beneath the sheet.
            ExclusiveTapHandler {}
        }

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

        Item {
            id: grabber
            objectName: "sheetGrabber"
            anchors { top: parent.top; left: parent.left; right: parent.right }
            height: 28
            // A screen may refuse to be dragged away, as a chat with a new
            // conversation does.
            visible: frame.owner.dragToDismiss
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
