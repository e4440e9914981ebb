import QtQuick
import Varlo

// Dots for `count` pages with the dot of `page` (from 0) highlighted; empty
// and without size for fewer than two pages.
Item {
    id: indicator

    property int page: 0
    property int count: 0
    property bool dark: Resources.dark

    visible: count >= 2
    implicitWidth: visible ? dots.implicitWidth + 24 : 0
    implicitHeight: visible ? dots.implicitHeight + 16 : 0

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        // A translucent panel standing in for the ultra-thin material.
        color: { const c = Resources.color("bg/Elevated/Primary", indicator.dark); return Qt.rgba(c.r, c.g, c.b, 0.55); }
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
