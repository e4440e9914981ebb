import QtQuick
import Varlo

// A navigation bar with the platform's default title display: the page's
// LargeTitle heads its content, and once the content has scrolled it under
// the bar, the bar shows the title inline, centred, above a hairline.
Item {
    id: bar

    property string title
    property Flickable flickable
    property bool dark: Resources.dark
    // How far the content scrolls before the large title's text is under the bar.
    readonly property real collapseDistance: 44
    readonly property bool collapsed: flickable !== null
                                      && flickable.contentY - flickable.originY >= collapseDistance

    height: 44

    Text {
        objectName: "inlineTitle"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 2 * 72)
        elide: Text.ElideRight
        text: bar.title
        textFormat: Text.PlainText
        font.pixelSize: 17
        font.weight: Font.DemiBold
        color: Resources.color("label/primary", bar.dark)
        opacity: bar.collapsed ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { DefaultAnimation {} }
    }

    // One device pixel at any ratio, under the bar while content is beneath it.
    Rectangle {
        objectName: "titleBarHairline"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 1 / Screen.devicePixelRatio
        color: Resources.color("fill/primary", bar.dark)
        opacity: bar.collapsed ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { DefaultAnimation {} }
    }
}
