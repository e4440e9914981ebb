import QtQuick
import QtQuick.Controls
import Varlo

// The open-source notice, verbatim, in a scrolling page with a close button.
Rectangle {
    id: sheet

    property string notice
    property bool dark: Resources.dark
    // How many dashes of a rule fit the text's width.
    readonly property int ruleLength: Math.max(1, Math.floor(noticeText.width / dash.advanceWidth))

    color: Resources.color("bg/Base/Primary", dark)

    Item {
        id: navigationBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 56

        ToolbarDismissXButton {
            objectName: "packagesCloseButton"
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            dark: sheet.dark
        }
    }

    Flickable {
        id: scroll
        objectName: "packagesScroll"
        anchors { left: parent.left; right: parent.right; top: navigationBar.bottom; bottom: parent.bottom }
        contentHeight: noticeText.height
        clip: true
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }

        TextMetrics {
            id: dash
            font: noticeText.font
            text: "-"
        }

        Text {
            id: noticeText
            objectName: "packagesNotice"
            x: 16
            width: scroll.width - 32
            topPadding: 16
            bottomPadding: 16
            text: sheet.notice
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 17
            color: Resources.color("label/primary", sheet.dark)
        }
    }
}
