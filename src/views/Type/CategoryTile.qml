import QtQuick
import Varlo

// One kind of task: its icon and title on frosted glass, inside a thin
// border of its gradient. A wide tile lays them side by side.
Item {
    id: tile

    property int category
    property var data_: ({})
    property bool wide: false
    property bool dark: Resources.dark
    signal tapped()

    objectName: "tile_" + category
    implicitHeight: wide ? wideRow.height + 16 + 4 : 100
    Accessible.role: Accessible.Button
    Accessible.name: data_.title || ""

    readonly property color tint: data_.color ? Resources.color(data_.color, dark) : "transparent"

    // The gradient border, 18 points round, around the 15-point glass.
    Rectangle {
        anchors.fill: parent
        radius: 18
        gradient: Gradient {
            orientation: tile.wide ? Gradient.Vertical : Gradient.Horizontal
            GradientStop { position: 0; color: tile.data_.gradientStart ? Resources.color(tile.data_.gradientStart, tile.dark) : "transparent" }
            GradientStop { position: 1; color: tile.data_.gradientEnd ? Resources.color(tile.data_.gradientEnd, tile.dark) : "transparent" }
        }
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: 1
        radius: 17
        color: Resources.color("bg/Base/Primary", tile.dark)
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: 2
        radius: 15
        color: Resources.color("bg/Elevated/Secondary", tile.dark)
    }

    Column {
        visible: !tile.wide
        x: 12
        y: 10
        width: parent.width - 24
        height: parent.height - 20
        ResourceImage {
            id: squareIcon
            objectName: "tileIcon"
            name: tile.data_.icon || ""
        }
        Item { width: 1; height: Math.max(4, parent.height - squareIcon.height - squareTitle.height) }
        Text {
            id: squareTitle
            width: parent.width
            text: tile.data_.title || ""
            wrapMode: Text.Wrap
            font.pixelSize: 15
            font.weight: Font.DemiBold
            font.letterSpacing: -0.4
            color: tile.tint
        }
    }

    Row {
        id: wideRow
        visible: tile.wide
        x: 12
        y: 10
        spacing: 8
        ResourceImage {
            id: wideIcon
            objectName: "tileIcon"
            anchors.verticalCenter: parent.verticalCenter
            name: tile.data_.icon || ""
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            // A long title shrinks down to half its size before it is cut.
            width: tile.width - wideIcon.width - 32
            text: tile.data_.title || ""
            elide: Text.ElideRight
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 8
            font.pixelSize: 15
            font.weight: Font.DemiBold
            font.letterSpacing: -0.4
            color: tile.tint
        }
    }

    ExclusiveTapHandler { onTapped: tile.tapped() }
}
