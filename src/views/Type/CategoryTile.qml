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

    // The gradient border, 18 points round, around the 15-point glass: corner
    // to corner on a square tile, nearly top to bottom on the wide one.
    GradientStroke {
        anchors.fill: parent
        radius: 18
        startColor: tile.data_.gradientStart ? Resources.color(tile.data_.gradientStart, tile.dark) : "transparent"
        endColor: tile.data_.gradientEnd ? Resources.color(tile.data_.gradientEnd, tile.dark) : "transparent"
        startPoint: tile.wide ? Qt.point(0.68, 0) : Qt.point(0, 0)
        endPoint: tile.wide ? Qt.point(0.7, 1) : Qt.point(1, 1)
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: 2
        radius: 15
        color: Resources.color("bg/Elevated/Secondary", tile.dark)
    }

    // Only the layout shown carries the icon and the title: the other would
    // load its image and lay its text out for nothing.
    Column {
        visible: !tile.wide
        x: 12
        y: 10
        width: parent.width - 24
        height: parent.height - 20
        ResourceImage {
            id: squareIcon
            objectName: "tileIcon"
            name: tile.wide ? "" : tile.data_.icon || ""
        }
        Item { width: 1; height: 4 }
        Text {
            id: squareTitle
            objectName: "tileTitle"
            width: parent.width
            // Wraps first; a title that still does not fit shrinks down to half its size before it is cut.
            height: parent.height - squareIcon.height - 4
            verticalAlignment: Text.AlignBottom
            text: tile.wide ? "" : tile.data_.title || ""
            wrapMode: Text.Wrap
            fontSizeMode: Text.Fit
            minimumPixelSize: 8
            elide: Text.ElideRight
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
            name: tile.wide ? tile.data_.icon || "" : ""
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            // A long title shrinks down to half its size before it is cut.
            width: tile.width - wideIcon.width - 32
            text: tile.wide ? tile.data_.title || "" : ""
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
