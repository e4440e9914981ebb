import QtQuick
import QtQuick.Controls
import Formulo

// An equation's image at its own size: centred when it fits the width
// offered, scrolled sideways when it does not. As high as `height` says.
Flickable {
    id: root

    property var image
    property bool showsIndicators: false
    property color color: "black"

    readonly property real imageWidth: picture.implicitWidth

    implicitHeight: picture.implicitHeight
    contentWidth: Math.max(width, imageWidth)
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    // Made only where indicators show: a scroll bar is costly to build.
    Component.onCompleted: if (showsIndicators) root.ScrollBar.horizontal = indicator.createObject(root)

    Component {
        id: indicator
        ScrollBar { policy: ScrollBar.AsNeeded }
    }

    EquationImage {
        id: picture
        image: root.image
        color: root.color
        x: (root.contentWidth - implicitWidth) / 2
        anchors.verticalCenter: parent.verticalCenter
    }
}
