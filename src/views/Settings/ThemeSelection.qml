import QtQuick
import Varlo

// One theme tile: the picture, the name and the round mark below.
Column {
    id: tile

    // "system", "light" or "dark".
    property string option
    property bool isSelected: false
    property var action: function() {}
    property bool dark: Resources.dark

    spacing: 12

    Accessible.role: Accessible.RadioButton
    Accessible.name: name.text
    Accessible.checked: isSelected

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 4

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(93, tile.width)
            height: width
            radius: 8
            color: Resources.color("bg/Base/Tertiary", tile.dark)
            clip: true

            Image {
                anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
                width: parent.width
                height: parent.height
                fillMode: Image.PreserveAspectFit
                verticalAlignment: Image.AlignBottom
                sourceSize: Qt.size(parent.width, parent.height)
                source: Resources.image("Themes/" + tile.option)
            }
        }
        Text {
            id: name
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(93, tile.width)
            horizontalAlignment: Text.AlignHCenter
            text: Texts.text("theme." + tile.option)
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: Font.Medium
            color: Resources.color("label/secondary", tile.dark)
        }
    }

    Item {
        objectName: "themeMark"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 24
        height: 24

        Image {
            visible: tile.isSelected
            anchors.fill: parent
            sourceSize: Qt.size(24, 24)
            source: Resources.image("CheckmarkCustom")
        }
        Rectangle {
            visible: !tile.isSelected
            anchors.fill: parent
            radius: 12
            color: "transparent"
            border.width: 1
            border.color: Resources.color("fill/primary", tile.dark)
        }
    }

    ExclusiveTapHandler { onTapped: tile.action() }
}
