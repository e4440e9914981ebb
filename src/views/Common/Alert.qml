import QtQuick
import QtQuick.Controls
import Varlo

// An alert in the app's scheme: a centred card with its title and one
// button that dismisses it, over the dimming alerts have. It opens as soon
// as it is made; its owner clears its flag on `closed()`.
Popup {
    id: alert

    property string title
    property bool dark: Resources.dark

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: 270
    padding: 0
    modal: true
    // A popup takes Escape only while it has the focus.
    focus: true
    closePolicy: Popup.CloseOnEscape
    Overlay.modal: AlertDimming { dark: alert.dark }
    // It fades out, and meanwhile still takes the presses on and around it:
    // the second tap of a quick double tap reaches nothing beneath.
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 200 } }

    Component.onCompleted: open()
    // The popup's own item, which Qt gives the focus.
    KeyboardHold {
        held: alert.visible
        taker: alert.contentItem.parent
    }

    background: Rectangle {
        objectName: "alertCard"
        radius: 14
        color: Resources.color("bg/Elevated/Secondary", alert.dark)
    }

    contentItem: Column {
        Text {
            objectName: "alertTitle"
            width: parent.width
            topPadding: 19
            bottomPadding: 19
            leftPadding: 16
            rightPadding: 16
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: alert.title
            textFormat: Text.PlainText
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: Resources.color("label/primary", alert.dark)
        }
        Rectangle {
            width: parent.width
            height: 1 / Screen.devicePixelRatio
            color: Resources.color("label/tertiary", alert.dark)
        }
        AbstractButton {
            objectName: "alertButton"
            width: parent.width
            height: 44
            text: Texts.text("shared.ok")
            contentItem: Text {
                text: parent.text
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 17
                font.weight: Font.DemiBold
                color: Resources.color("Tint/Primary", alert.dark)
            }
            onClicked: alert.close()
        }
    }
}
