import QtQuick
import Varlo

// One tappable settings row: a picture tile (or the app's icon), the title
// with an optional subtitle, and the chevron. The whole row takes taps.
Item {
    id: row

    property string image
    property string text
    property string subText
    property var action: function() {}
    property bool applyGradient: true
    property bool isAppIcon: false
    property bool dark: Resources.dark
    // The group's padding above and below the row's content.
    property real verticalPadding: 7.5
    // The form row's own inset around that, above and below.
    property real rowInset: 3.5
    property real horizontalPadding: 16
    property bool showsSeparator: false

    width: parent ? parent.width : 358
    implicitHeight: Math.max(icon.height, texts.implicitHeight) + 2 * (verticalPadding + rowInset)

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: row.action()

    Item {
        id: icon
        objectName: "rowTile"
        anchors { left: parent.left; leftMargin: row.horizontalPadding; verticalCenter: parent.verticalCenter }
        width: row.isAppIcon ? 38 : 29
        height: width

        AppIconView {
            visible: row.isAppIcon
            anchors.fill: parent
        }

        Rectangle {
            visible: !row.isAppIcon
            anchors.fill: parent
            radius: 6
            color: Resources.color("bg/Elevated/Grouped/Tertiary", row.dark)

            GradientImage {
                visible: row.applyGradient
                anchors.centerIn: parent
                width: 24
                height: 24
                path: row.image
                dark: row.dark
            }
            Image {
                visible: !row.applyGradient
                anchors.centerIn: parent
                width: 24
                height: 24
                sourceSize: Qt.size(24, 24)
                source: row.applyGradient ? "" : Resources.image(row.image)
            }
        }
    }

    Column {
        id: texts
        anchors {
            left: icon.right; leftMargin: 8
            right: chevron.left; rightMargin: 8
            verticalCenter: parent.verticalCenter
        }
        spacing: 1

        Text {
            width: parent.width
            text: row.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: row.isAppIcon ? 15 : 17
            font.weight: row.isAppIcon ? Font.DemiBold : Font.Normal
            color: Resources.color("label/primary", row.dark)
        }
        Text {
            visible: row.subText.length > 0
            width: parent.width
            text: row.subText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 13
            color: Resources.color("label/secondary", row.dark)
        }
    }

    Image {
        id: chevron
        anchors { right: parent.right; rightMargin: row.horizontalPadding; verticalCenter: parent.verticalCenter }
        width: 24
        height: 24
        sourceSize: Qt.size(24, 24)
        source: Resources.image("Icons/chevronRight", Resources.color("label/secondary", row.dark))
    }

    // A hairline from the row content's leading edge: one device pixel at any ratio.
    Rectangle {
        objectName: "rowSeparator"
        visible: row.showsSeparator
        anchors { left: icon.left; right: parent.right; bottom: parent.bottom }
        height: 1 / Screen.devicePixelRatio
        color: Resources.color("fill/primary", row.dark)
    }

    ExclusiveTapHandler { onTapped: row.action() }
}
