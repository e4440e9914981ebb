import QtQuick
import QtQuick.Controls
import Varlo

// A question with one action and a way back: the action's button, then Cancel.
Dialog {
    id: dialog

    property string message
    property string actionText
    property bool destructive: false
    property bool dark: Resources.dark
    signal confirmed()

    parent: Overlay.overlay
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height - 16 : 0
    width: parent ? Math.min(parent.width - 16, 420) : 358
    modal: true
    padding: 16
    Overlay.modal: AlertDimming { dark: dialog.dark }
    // The second press of a quick double click on what opened it lands
    // outside it: a press outside closes it only once a double click's
    // time has passed since it opened.
    closePolicy: settling.running ? Popup.CloseOnEscape : Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onAboutToShow: settling.restart()
    Timer {
        id: settling
        interval: Qt.styleHints.mouseDoubleClickInterval
    }
    // The popup's own item, which Qt gives the focus.
    KeyboardHold {
        held: dialog.visible
        taker: dialog.contentItem.parent
    }
    // It fades out, and meanwhile still takes the presses on and around it:
    // the second tap of a quick double tap reaches nothing beneath.
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 200 } }

    background: Rectangle {
        radius: 14
        color: Resources.color("bg/Elevated/Secondary", dialog.dark)
    }
    header: Text {
        objectName: "dialogTitle"
        topPadding: 16
        leftPadding: 16
        rightPadding: 16
        width: dialog.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: dialog.title
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: Resources.color("label/secondary", dialog.dark)
    }

    contentItem: Column {
        spacing: 12
        Text {
            objectName: "dialogMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: dialog.message
            font.pixelSize: 13
            color: Resources.color("label/secondary", dialog.dark)
        }
        DialogButton {
            objectName: "dialogAction"
            text: dialog.actionText
            textColor: dialog.destructive ? "#ff3b30" : Resources.color("Tint/Primary", dialog.dark)
            dark: dialog.dark
            // Once: a second tap meets the dialog fading out.
            onTapped: if (dialog.opened) { dialog.close(); dialog.confirmed(); }
        }
        DialogButton {
            objectName: "dialogCancel"
            text: Texts.text("shared.cancel")
            textColor: Resources.color("Tint/Primary", dialog.dark)
            bold: true
            dark: dialog.dark
            onTapped: dialog.close()
        }
    }
}
