import QtQuick
import QtQuick.Controls
import Formulo
import Varlo

// A long answer in full: its header, words and reading time, then the body.
Item {
    id: screen

    property string title
    property string subtitle
    property string textBody
    property string navigationTitle
    property string chatTitle
    property bool dark: Resources.dark
    signal closeRequested()

    readonly property alias model: detailed
    property real buttonScale: 1.0

    width: parent ? parent.width : 390
    height: parent ? parent.height : 800

    DetailedResponseViewModel {
        id: detailed
        title: screen.title
        subtitle: screen.subtitle
        textBody: screen.textBody
    }

    Rectangle {
        anchors.fill: parent
        color: Resources.color("bg/Elevated/Primary", screen.dark)
    }

    Item {
        id: bar
        width: parent.width
        height: 52

        Row {
            anchors.verticalCenter: parent.verticalCenter
            x: 16
            spacing: 16
            IconButton {
                objectName: "copyButton"
                path: "Icons/copy"
                tint: Resources.isTemplate("Icons/copy") ? Resources.color("label/primary", screen.dark) : "transparent"
                scale: screen.buttonScale
                onTapped: { bounce.restart(); detailed.copy(); }
            }
            IconButton {
                objectName: "shareButton"
                path: "Icons/share"
                tint: Resources.color("label/primary", screen.dark)
                scale: screen.buttonScale
                onTapped: detailed.share()
            }
        }
        Text {
            anchors.centerIn: parent
            objectName: "navigationTitle"
            width: parent.width - 200
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: screen.navigationTitle
            textFormat: Text.PlainText
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: Resources.color("label/primary", screen.dark)
        }
        ToolbarXButton {
            objectName: "closeButton"
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: parent.right
            anchors.rightMargin: 16
            dark: screen.dark
            action: function() { screen.closeRequested(); }
        }
    }

    SequentialAnimation {
        id: bounce
        NumberAnimation { target: screen; property: "buttonScale"; to: 1.4; duration: 100; easing.type: Easing.InQuad }
        NumberAnimation { target: screen; property: "buttonScale"; to: 1.0; duration: 100; easing.type: Easing.OutQuad }
    }

    // The header scrolls with the answer, whose rows are built as they come
    // into sight.
    MarkdownLaTeXList {
        id: scroller
        objectName: "detailedAnswer"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        sideInset: 24
        fontSize: 17
        text: screen.textBody
        color: Resources.color("label/primary", screen.dark)
        ScrollIndicator.vertical: ScrollIndicator {}

        header: Item {
            width: scroller.width
            height: column.height + 24 + column.spacing

            Column {
                id: column
                y: 24
                x: 24
                width: scroller.width - 48
                spacing: 16

                TitleSection {
                    visible: screen.title.length > 0
                    title: screen.title
                    subtitle: screen.subtitle
                    dark: screen.dark
                }
                Rectangle {
                    visible: screen.title.length > 0
                    width: parent.width
                    height: 1
                    color: Resources.color("fill/primary", screen.dark)
                }
                InfoSection {
                    objectName: "infoSection"
                    wordCount: detailed.wordCount
                    readingTime: detailed.readingTime
                    dark: screen.dark
                }
            }
        }
        footer: Item { width: scroller.width; height: 24 }
    }

    // A long answer's sheet can rise before its body is laid out.
    ResourceImage {
        objectName: "bodyLoadingIndicator"
        anchors.centerIn: scroller
        visible: !scroller.rows.ready
        name: "loadingIndicator"
        RotationAnimator on rotation {
            from: -360
            to: 0
            duration: 600
            loops: Animation.Infinite
            running: !scroller.rows.ready
        }
    }

    Sheet {
        objectName: "detailedShareSheet"
        parent: screen.Window.window ? screen.Window.window.contentItem : screen
        presented: detailed.isShowingShareSheet
        onDismissed: detailed.isShowingShareSheet = false
        showsCloseButton: false
        closesOnTapOutside: true
        mediumHeight: true
        color: Resources.color("bg/Elevated/Primary", screen.dark)
        content: Component {
            ActivityViewController {
                fileTitle: screen.chatTitle
                activityItems: [screen.textBody]
                onDone: detailed.isShowingShareSheet = false
            }
        }
    }
}
