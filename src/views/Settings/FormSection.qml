import QtQuick
import Varlo

// A group of the settings form: its header above rounded rows on the row
// colour, and an optional footer below.
Column {
    id: section

    property string header
    property string footer
    property bool dark: Resources.dark
    property color rowColor: Resources.color("bg/Base/Secondary", dark)
    default property alias rows: rowsColumn.data

    width: parent ? parent.width : 390
    spacing: 6

    SectionHeader {
        visible: section.header.length > 0
        x: 32
        width: section.width - 64
        text: section.header
        dark: section.dark
    }

    Rectangle {
        x: 16
        width: section.width - 32
        height: rowsColumn.implicitHeight
        radius: 10
        color: section.rowColor

        Column {
            id: rowsColumn
            width: parent.width
        }
    }

    Text {
        visible: section.footer.length > 0
        x: 32
        width: section.width - 64
        text: section.footer
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 13
        color: Resources.color("label/secondary", section.dark)
    }
}
