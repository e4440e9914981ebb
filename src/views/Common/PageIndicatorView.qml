import QtQuick
import Varlo

// Dots for `count` pages with the dot of `page` (from 0) highlighted; empty
// and without size for fewer than two pages.
Item {
    id: indicator

    property int page: 0
    property int count: 0
    property bool dark: Resources.dark
    // What lies behind the dots, for the material: the colour there and
    // the items there, in the coordinates of the indicator's parent.
    property color backdropColor: Resources.color("bg/Elevated/Primary", dark)
    property list<Item> backdrops

    visible: count >= 2
    implicitWidth: visible ? dots.implicitWidth + 24 : 0
    implicitHeight: visible ? dots.implicitHeight + 16 : 0

    // A clear colour over the ultra-thin material.
    UltraThinMaterial {
        objectName: "pageDotsMaterial"
        anchors.fill: parent
        radius: height / 2
        dark: indicator.dark
        backdropColor: indicator.backdropColor
        backdrops: indicator.backdrops
        backdropOffset: Qt.point(-indicator.x, -indicator.y)
    }

    Row {
        id: dots
        anchors.centerIn: parent
        spacing: 8

        Repeater {
            model: indicator.count >= 2 ? indicator.count : 0

            Rectangle {
                required property int index
                width: 8
                height: 8
                radius: 4
                color: Resources.color("label/primary", indicator.dark)
                opacity: index === indicator.page ? 1 : 0.3
            }
        }
    }
}
