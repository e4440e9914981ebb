import QtQuick
import Varlo

// What the history shows with nothing stored: an invitation and a button
// that runs `action`.
Item {
    id: empty

    property var action: function() {}
    property bool dark: Resources.dark

    Column {
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 24 }
        spacing: 16

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: Texts.text("history.empty.title")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 34
            font.weight: Font.Bold
            color: Resources.color("label/primary", empty.dark)
        }

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: Texts.text("history.empty.subtitle")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 16
            color: Resources.color("label/secondary", empty.dark)
        }

        Item {
            objectName: "askButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, label.implicitWidth + 64) + 32
            height: label.implicitHeight + 34 + 32

            Accessible.role: Accessible.Button
            Accessible.name: label.text
            Accessible.onPressAction: empty.action()

            // The mint shadow, 4 points down.
            Rectangle {
                x: capsule.x
                y: capsule.y + 4
                width: capsule.width
                height: capsule.height
                radius: height / 2
                color: Resources.color("Tint/Mint", empty.dark)
                opacity: 0.3
            }

            Rectangle {
                id: capsule
                anchors { fill: parent; margins: 16 }
                radius: height / 2
                color: Resources.color("Tint/Primary", empty.dark)

                Text {
                    id: label
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 64)
                    horizontalAlignment: Text.AlignHCenter
                    text: Texts.text("history.empty.button")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                    color: "white"
                }

                ExclusiveTapHandler {
                    onTapped: empty.action()
                }
            }
        }
    }
}
