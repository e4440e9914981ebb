import QtQuick
import Varlo

// The card that says scanning needs the camera, with a button to the app's
// page in the system settings. It only informs and links; its close button
// hands `setPresented(false)` to its presenter.
Item {
    id: view

    required property PermissionCard card
    // Sets the presenter's flag.
    property var setPresented: function(presented) {}
    property bool dark: true
    // What lies behind the card, which its material shows blurred: the
    // screen's colour, the items on it (in the presenter's coordinates),
    // where the presenter's top edge is seen from the card, and the dimming
    // laid over them.
    property color backdropColor: "black"
    property list<Item> backdrops
    property real backdropY: 0
    property real backdropDimming: 0

    implicitHeight: panel.height + 12

    Rectangle {
        id: panel
        objectName: "permissionPanel"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 6
        width: Math.min(view.width - 12, 500)
        height: content.implicitHeight + 48
        radius: 49
        color: "transparent"

        UltraThinMaterial {
            objectName: "permissionMaterial"
            anchors.fill: parent
            radius: panel.radius
            dark: view.dark
            backdropColor: view.backdropColor
            backdrops: view.backdrops
            backdropOffset: Qt.point(-panel.x, view.backdropY - panel.y)
            dimming: view.backdropDimming
        }

        // Taps on the card stay on it.
        PressBlocker {}

        Column {
            id: content
            x: 24
            y: 24
            width: panel.width - 48

            Item {
                width: parent.width
                height: closeButton.height + 8
                XButton {
                    id: closeButton
                    objectName: "permissionCloseButton"
                    anchors.right: parent.right
                    dark: view.dark
                    action: function() { view.setPresented(false); }
                }
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: Texts.text("scan.permissions.accessRequired")
                textFormat: Text.PlainText
                font.pixelSize: 17
                font.weight: Font.DemiBold
                color: Resources.color("label/secondary", view.dark)
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: Texts.text("scan.permissions.camera")
                textFormat: Text.PlainText
                font.pixelSize: 34
                font.weight: Font.DemiBold
                color: Resources.color("label/primary", view.dark)
            }
            Item { width: 1; height: 32 }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: Texts.text("scan.permissions.description")
                textFormat: Text.PlainText
                font.pixelSize: 17
                color: Resources.color("label/primary", view.dark)
            }
            Item { width: 1; height: 77 }
            Rectangle {
                id: settingsButton
                objectName: "permissionSettingsButton"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(buttonText.implicitWidth, content.width - 64) + 64
                height: buttonText.height + 34
                radius: height / 2
                color: Resources.color("Tint/Primary", view.dark)

                ShapeShadow {
                    glowRadius: 2
                    tint: Resources.color("Tint/Primary", view.dark)
                    tintOpacity: 0.3
                }
                Text {
                    id: buttonText
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, content.width - 64)
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: Texts.text("scan.permissions.action.button")
                    textFormat: Text.PlainText
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                    color: "white"
                }
                ExclusiveTapHandler { onTapped: view.card.openSettings() }
            }
            Item { width: 1; height: 8 }
            Text {
                objectName: "permissionHint"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: Texts.text("scan.permissions.action.hint")
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: Resources.color("label/primary", view.dark)
            }
        }
    }
}
