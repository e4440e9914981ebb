import QtQuick
import Formulo
import Varlo

// The pages shown once after an update: badge and version, label and title,
// the picture with its page dots, the description and the one button, which
// moves on and, on the last page, closes the sheet.
Rectangle {
    id: screen

    required property WhatsNewViewModel viewModel
    property bool dark: Resources.dark
    readonly property string version: Qt.application.version
    // Scales the measures to the content area.
    readonly property real f: viewModel.layoutFactor(reader.width, reader.height)

    color: Resources.color("bg/Base/Primary", dark)

    // Closes the sheet the screen is shown in; the sheet's presenter stores the version.
    function dismiss() {
        for (let item = screen.parent; item; item = item.parent) {
            if (typeof item.dismissScreen === "function") {
                item.dismissScreen();
                return;
            }
        }
    }

    // 0 as a page comes in, 1 once it is in place: its texts and picture
    // slide in from the trailing side.
    property real entry: 1

    Connections {
        target: screen.viewModel
        function onDismissRequested() { screen.dismiss(); }
        function onPageChanged() { entryAnimation.restart(); }
    }

    NumberAnimation {
        id: entryAnimation
        target: screen
        property: "entry"
        from: 0
        to: 1
        duration: 500
        easing.type: Easing.OutCubic
    }

    Item {
        id: reader
        anchors.horizontalCenter: parent.horizontalCenter
        y: 16 + Math.max(0, (parent.height - 16 - height) / 2)
        width: Math.min(329, parent.width - 64)
        height: Math.min(750, parent.height - 16)

        Column {
            id: column
            anchors.centerIn: parent
            width: parent.width
            spacing: 16 * screen.f

            Row {
                spacing: 4

                Rectangle {
                    height: 36
                    width: badgeRow.implicitWidth + 8 + 12
                    radius: 12
                    color: Resources.color("bg/Elevated/Secondary", screen.dark)

                    Row {
                        id: badgeRow
                        x: 4
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8

                        Rectangle {
                            width: 28
                            height: 28
                            radius: 8
                            clip: true
                            color: "transparent"
                            Image {
                                anchors.fill: parent
                                sourceSize: Qt.size(28, 28)
                                source: Resources.image("WhatsNew/Badge")
                            }
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: Texts.text("whatsNew.badge")
                            textFormat: Text.PlainText
                            font.pixelSize: 17
                            font.weight: Font.DemiBold
                            font.letterSpacing: -0.4
                            color: Resources.color("label/primary", screen.dark)
                        }
                    }
                }

                Rectangle {
                    objectName: "versionCapsule"
                    visible: screen.version.length > 0
                    height: 36
                    width: versionText.implicitWidth + 16
                    radius: 12
                    color: Resources.color("bg/Elevated/Secondary", screen.dark)

                    Text {
                        id: versionText
                        anchors.centerIn: parent
                        text: screen.version
                        textFormat: Text.PlainText
                        font.pixelSize: 17
                        font.weight: Font.DemiBold
                        font.letterSpacing: -0.4
                        color: Resources.color("label/secondary", screen.dark)
                    }
                }
            }

            Column {
                width: parent.width
                height: 104 * screen.f

                Text {
                    objectName: "pageLabel"
                    width: parent.width
                    opacity: screen.entry
                    transform: Translate { x: 100 * (1 - screen.entry) }
                    text: screen.viewModel.label
                    textFormat: Text.PlainText
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 5
                    font.pixelSize: 22
                    font.weight: Font.DemiBold
                    font.letterSpacing: -0.4
                    color: Resources.color("label/secondary", screen.dark)
                }
                MarkdownView {
                    objectName: "pageTitle"
                    width: parent.width
                    opacity: screen.entry
                    transform: Translate { x: 200 * (1 - screen.entry) }
                    text: screen.viewModel.title
                    fontSize: 33
                    fontWeight: Font.DemiBold
                    color: Resources.color("label/primary", screen.dark)
                    codeColor: Resources.color("label/secondary", screen.dark)
                }
            }

            Item {
                width: parent.width
                height: picture.height

                Rectangle {
                    id: picture
                    width: parent.width
                    height: width * 0.62
                    radius: 16
                    clip: true
                    color: Resources.color("bg/Elevated/Secondary", screen.dark)
                    transform: Translate { x: picture.width * (1 - screen.entry) }

                    Image {
                        objectName: "pagePicture"
                        anchors.fill: parent
                        fillMode: Image.PreserveAspectFit
                        sourceSize: Qt.size(parent.width, parent.height)
                        source: Resources.image(screen.viewModel.picture)
                    }
                }

                PageIndicatorView {
                    objectName: "pageDots"
                    anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 10 * screen.f }
                    page: screen.viewModel.currentIndex
                    count: screen.viewModel.pageCount
                    dark: screen.dark
                }
            }

            MarkdownView {
                objectName: "pageDescription"
                x: -4
                opacity: screen.entry
                transform: Translate { x: 500 * (1 - screen.entry) }
                width: parent.width + 8
                text: screen.viewModel.pageDescription
                fontSize: 15 * screen.f
                color: Resources.color("label/secondary", screen.dark)
                codeColor: Resources.color("label/primary", screen.dark)
                codeWeight: Font.DemiBold
                htmlLineBreaks: true
                centred: true
            }

            Rectangle {
                objectName: "whatsNewButton"
                width: parent.width
                height: 56 * screen.f
                radius: height / 2
                color: Resources.color("Tint/Primary", screen.dark)

                Accessible.role: Accessible.Button
                Accessible.name: buttonText.text

                Text {
                    id: buttonText
                    anchors.centerIn: parent
                    text: screen.viewModel.buttonTitle
                    textFormat: Text.PlainText
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                    font.letterSpacing: -0.4
                    color: "white"
                }

                ExclusiveTapHandler { onTapped: screen.viewModel.advance() }
            }
        }
    }
}
