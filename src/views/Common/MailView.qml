import QtQuick
import Varlo

// The mail composer: recipients, the support subject and the plain-text body,
// handed to the desktop's mail client. Every outcome closes the sheet.
Item {
    id: composer

    property var recipients: []
    property string messageBody
    property bool dark: Resources.dark
    readonly property alias model: mail
    signal finished()

    width: parent ? parent.width : 390
    height: parent ? parent.height : 600

    MailViewModel {
        id: mail
        recipients: composer.recipients
        messageBody: composer.messageBody
        onDismissRequested: composer.finished()
    }

    Rectangle {
        anchors.fill: parent
        color: Resources.color("bg/Elevated/Primary", composer.dark)
    }

    Item {
        id: bar
        width: parent.width
        height: 52
        TextButton {
            objectName: "cancelButton"
            dismisses: true
            anchors.verticalCenter: parent.verticalCenter
            x: 16
            text: Texts.text("shared.cancel")
            font.pixelSize: 17
            color: Resources.color("Tint/Primary", composer.dark)
            onTapped: mail.cancel()
        }
        TextButton {
            objectName: "sendButton"
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: parent.right
            anchors.rightMargin: 16
            text: Texts.text("mail.send")
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: Resources.color("Tint/Primary", composer.dark)
            onTapped: mail.send()
        }
    }

    Column {
        anchors.top: bar.bottom
        x: 16
        width: parent.width - 32
        spacing: 12

        MailField { label: Texts.text("mail.to"); value: mail.recipients.join(", "); dark: composer.dark }
        MailField { label: Texts.text("mail.subject"); value: mail.subject; dark: composer.dark }
        Text {
            width: parent.width
            text: mail.messageBody
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 15
            color: Resources.color("label/primary", composer.dark)
        }
    }
}
