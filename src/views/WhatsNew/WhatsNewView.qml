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

    Connections {
        target: screen.viewModel
        function onDismissRequested() { screen.dismiss(); }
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

                        Item {
                            width: 28
                            height: 28
                            // Beside the badge, not in it: the badge clips its children.
                            ShapeShadow {
                                z: 0
                                shapeRadius: 8
                                glowRadius: 4
                                tint: "black"
                                tintOpacity: 0.2
                            }
                            Rectangle {
                                anchors.fill: parent
                                radius: 8
                                clip: true
                                color: "transparent"
                                Image {
                                    anchors.fill: parent
                                    sourceSize: Qt.size(28, 28)
                                    source: Resources.image("WhatsNew/Badge")
                                }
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

                // Each text of a page comes in from the trailing side, fading,
                // as the last page's goes out to the leading side.
                PageSwap {
                    objectName: "pageLabel"
                    width: parent.width
                    key: screen.viewModel.label
                    travel: 100
                    fades: true
                    delegate: Text {
                        property string key
                        width: parent ? parent.width : 0
                        text: key
                        textFormat: Text.PlainText
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 5
                        font.pixelSize: 22
                        font.weight: Font.DemiBold
                        font.letterSpacing: -0.4
                        color: Resources.color("label/secondary", screen.dark)
                    }
                }
                PageSwap {
                    objectName: "pageTitle"
                    width: parent.width
                    key: screen.viewModel.title
                    travel: 200
                    fades: true
                    delegate: MarkdownView {
                        property string key
                        width: parent ? parent.width : 0
                        text: key
                        fontSize: 33
                        letterSpacing: -0.4
                        fontWeight: Font.DemiBold
                        color: Resources.color("label/primary", screen.dark)
                        codeColor: Resources.color("label/secondary", screen.dark)
                    }
                }
            }

            Item {
                width: parent.width
                height: width * 0.62

                // The picture is pushed in from the trailing edge, pushing the last one out.
                PageSwap {
                    id: picture
                    objectName: "pagePicture"
                    anchors.fill: parent
                    key: screen.viewModel.picture
                    travel: width
                    fades: true
                    delegate: Rectangle {
                        property string key
                        width: parent ? parent.width : 0
                        height: parent ? parent.height : 0
                        radius: 16
                        clip: true
                        color: Resources.color("bg/Elevated/Secondary", screen.dark)

                        Image {
                            anchors.fill: parent
                            fillMode: Image.PreserveAspectFit
                            sourceSize: Qt.size(parent.width, parent.height)
                            source: parent.key ? Resources.image(parent.key) : ""
                        }
                    }
                }

                PageIndicatorView {
                    objectName: "pageDots"
                    anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 10 * screen.f }
                    page: screen.viewModel.currentIndex
                    count: screen.viewModel.pageCount
                    dark: screen.dark
                    backdropColor: screen.color
                    backdrops: [picture]
                }
            }

            PageSwap {
                objectName: "pageDescription"
                x: -4
                width: parent.width + 8
                key: screen.viewModel.pageDescription
                travel: 500
                fades: true
                delegate: MarkdownView {
                    property string key
                    width: parent ? parent.width : 0
                    text: key
                    fontSize: 15 * screen.f
                    letterSpacing: -0.4
                    color: Resources.color("label/secondary", screen.dark)
                    codeColor: Resources.color("label/primary", screen.dark)
                    codeWeight: Font.DemiBold
                    htmlLineBreaks: true
                    centred: true
                }
            }

            Rectangle {
                objectName: "whatsNewButton"
                width: parent.width
                height: 56 * screen.f
                radius: height / 2
                color: Resources.color("Tint/Primary", screen.dark)

                Accessible.role: Accessible.Button
                Accessible.name: buttonText.text

                ShapeShadow {
                    glowRadius: 2
                    tint: Resources.color("Tint/Primary", screen.dark)
                    tintOpacity: 0.1
                }

                Text {
                    id: buttonText
                    objectName: "whatsNewButtonText"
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
