import QtQuick
import Varlo

// A screen presented over everything else: it slides up over a dimmed
// background and closes by its close button or, when `dragToDismiss`, by a
// drag down. The owner opens it by setting `presented` and must clear that
// on `dismissed()`; the screen is made on opening and deleted once closed.
//     Sheet { presented: state; onDismissed: state = false; build: p => builder.makeX(p) }
Item {
    id: sheet

    property bool presented: false
    property bool dragToDismiss: true
    // Off where the screen draws its own close control: the chat asks before
    // it ends a chat with unsent text, which this button would skip.
    property bool showsCloseButton: true
    // function(parent: Item): Item, as for ScreenHost.
    property var build
    readonly property Item screen: host.screen
    // 0 closed, 1 open; animated between.
    property real progress: presented ? 1 : 0
    readonly property bool shown: presented || progress > 0
    // Fully open and at rest: what lies below is out of sight.
    readonly property bool covering: progress === 1 && panel.dragOffset === 0
    property bool dark: Resources.dark

    // The user closed the sheet.
    signal dismissed()

    // Closes the sheet from inside its screen.
    function dismissScreen() {
        if (sheet.presented)
            sheet.dismissed();
    }

    anchors.fill: parent
    visible: shown
    enabled: presented

    Behavior on progress { NumberAnimation { duration: 350; easing.type: Easing.OutCubic } }

    Rectangle {
        id: dimming
        anchors.fill: parent
        color: "black"
        opacity: 0.4 * sheet.progress * (1 - panel.dragOffset / Math.max(1, sheet.height))

        // Nothing below a sheet takes input.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onWheel: wheel => wheel.accepted = true
        }
    }

    Rectangle {
        id: panel

        property real dragOffset: 0
        readonly property real restingY: 12

        x: 0
        width: sheet.width
        height: sheet.height - restingY
        y: sheet.height - (sheet.height - restingY) * sheet.progress + dragOffset
        radius: 12
        color: Resources.color("bg/Base/Primary", sheet.dark)
        clip: true

        Behavior on dragOffset {
            enabled: !dragHandler.active
            NumberAnimation { duration: 250; easing.type: Easing.OutCubic }
        }

        ScreenHost {
            id: host
            anchors.fill: parent
            active: sheet.shown && sheet.build !== undefined
            build: sheet.build
        }

        Item {
            id: grabber
            objectName: "sheetGrabber"
            anchors { top: parent.top; left: parent.left; right: parent.right }
            height: 28
            visible: sheet.dragToDismiss

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 6
                width: 36
                height: 5
                radius: 2.5
                color: Resources.color("label/tertiary", sheet.dark)
            }

            DragHandler {
                id: dragHandler
                target: null
                xAxis.enabled: false
                onTranslationChanged: panel.dragOffset = Math.max(0, translation.y)
                onActiveChanged: {
                    if (active)
                        return;
                    // Far enough, or flicked down: close; otherwise settle back.
                    const close = panel.dragOffset > sheet.height * 0.25
                            || centroid.velocity.y > 800;
                    if (close)
                        sheet.dismissScreen();
                    panel.dragOffset = 0;
                }
            }
        }

        XButton {
            objectName: "sheetCloseButton"
            visible: sheet.showsCloseButton
            anchors { top: parent.top; right: parent.right; topMargin: 16; rightMargin: 16 }
            z: 1
            dark: sheet.dark
            action: function() { sheet.dismissScreen(); }
        }
    }
}
