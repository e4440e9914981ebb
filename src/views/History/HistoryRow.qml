import QtQuick
import QtQuick.Controls.Basic
import Varlo

// One stored conversation: its kind's icon, its title and a chevron. A tap
// opens it; a swipe to the left uncovers Delete.
SwipeDelegate {
    id: row

    required property string conversationId
    required property string title
    required property string type
    required property string iconName
    required property string tintName
    property bool dark: Resources.dark

    signal deleteRequested()

    objectName: "historyRow-" + conversationId

    implicitHeight: Math.max(54, content.implicitHeight)
    padding: 0
    horizontalPadding: 0

    background: Rectangle {
        color: Resources.color("bg/Base/Secondary", row.dark)
    }

    contentItem: Item {
        implicitHeight: content.implicitHeight

        Rectangle {
            anchors.fill: parent
            color: Resources.color("bg/Base/Secondary", row.dark)
        }

        Row {
            id: content
            anchors { left: parent.left; right: parent.right; leftMargin: 16; rightMargin: 16 }
            spacing: 8

            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 32
                height: 32
                sourceSize: Qt.size(32, 32)
                fillMode: Image.PreserveAspectFit
                source: Resources.image(row.iconName, Resources.color(row.tintName, row.dark))
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: content.width - 32 - 24 - 2 * content.spacing
                topPadding: 12
                bottomPadding: 12
                text: row.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 17
                color: Resources.color("label/primary", row.dark)
            }

            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 24
                height: 24
                sourceSize: Qt.size(24, 24)
                fillMode: Image.PreserveAspectFit
                source: Resources.image("Icons/chevronRight", Resources.color("label/secondary", row.dark))
            }
        }

        // Drawn over the content's own fill, which would hide it in the background.
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 1 / Screen.devicePixelRatio
            color: Resources.color("label/tertiary", row.dark)
            opacity: 0.4
        }
    }

    swipe.right: Rectangle {
        objectName: "deleteAction"
        width: 88
        height: row.height
        anchors.right: parent.right
        // The platform's destructive red.
        color: row.dark ? "#ff453a" : "#ff3b30"

        Text {
            anchors.centerIn: parent
            text: qsTr("Delete")
            textFormat: Text.PlainText
            font.pixelSize: 17
            color: "white"
        }

        // The delegate takes every press itself, so a MouseArea here would
        // never see one; it reports clicks on its swipe items through this.
        SwipeDelegate.onClicked: {
            row.swipe.close();
            row.deleteRequested();
        }
    }
}
