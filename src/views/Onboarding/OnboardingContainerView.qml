import QtQuick
import Varlo

// One onboarding page: its illustration, title, the page dots, Continue and,
// on the first page, the sentence linking the terms and the privacy policy.
Item {
    id: container

    required property OnboardingViewModel viewModel
    property bool showPrivacy: false
    property bool showTerms: false
    property bool dark: Resources.dark
    readonly property int currentPage: viewModel.currentPage

    Image {
        id: background
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: dots.top }
        fillMode: Image.PreserveAspectCrop
        sourceSize: Qt.size(width, height)
        source: Resources.image("Onboarding/background")

        // The picture fades out over its lowest third.
        Rectangle {
            id: fade
            readonly property color base: Resources.color("bg/Base/Primary", container.dark)
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: parent.height / 3 + 1
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(fade.base.r, fade.base.g, fade.base.b, 0) }
                GradientStop { position: 1; color: fade.base }
            }
        }
    }

    // The illustrations play their own ways in and out, on the page spring.
    PageSwap {
        id: pageArea
        objectName: "onboardingPage"
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: title.top; margins: 24 }
        key: container.currentPage
        fills: true
        delegateFor: page => [welcomePage, scanMathPage, scanTextPage, chatPage][page]
        onShown: container.viewModel.pageShown(container.currentPage)
    }

    Component { id: welcomePage; WelcomePageView {} }
    Component { id: scanMathPage; ScanMathPageView { dark: container.dark } }
    Component { id: scanTextPage; ScanTextPageView { dark: container.dark } }
    Component { id: chatPage; ChatPageView { dark: container.dark } }

    // A new title pushes the old one out towards the leading side.
    PageSwap {
        id: title
        objectName: "onboardingTitle"
        anchors { left: parent.left; right: parent.right; bottom: dots.top; margins: 24; bottomMargin: 34 + 8 }
        height: 90
        key: container.viewModel.title
        travel: container.width
        fades: true
        delegate: Text {
            property string key
            width: title.width
            height: title.height
            text: key
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            fontSizeMode: Text.Fit
            minimumPixelSize: 17
            font.pixelSize: 34
            font.weight: Font.DemiBold
            color: Resources.color("label/primary", container.dark)
        }
    }

    Row {
        id: dots
        objectName: "onboardingDots"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: lower.top; bottomMargin: 42 }
        spacing: 8

        Repeater {
            model: container.viewModel.pageCount

            Rectangle {
                required property int index
                width: 8
                height: 8
                radius: 4
                color: Resources.color("label/primary", container.dark)
                opacity: index === container.currentPage ? 1 : 0.3
            }
        }
    }

    Column {
        id: lower
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 24; rightMargin: 24; bottomMargin: 16 }
        height: 100
        spacing: 8

        Rectangle {
            objectName: "continueButton"
            width: parent.width
            height: 56
            radius: 28
            color: Resources.color("Tint/Primary", container.dark)

            Accessible.role: Accessible.Button
            Accessible.name: continueText.text

            ShapeShadow {
                glowRadius: 4
                tint: Resources.color("Tint/Mint", container.dark)
                tintOpacity: 0.3
            }

            Text {
                id: continueText
                anchors.centerIn: parent
                text: Texts.text("onboarding.button.next")
                textFormat: Text.PlainText
                font.pixelSize: 17
                font.weight: Font.DemiBold
                color: "white"
            }

            ExclusiveTapHandler { onTapped: container.viewModel.showNextPage() }
        }

        Column {
            objectName: "onboardingFooter"
            width: parent.width
            topPadding: 5
            bottomPadding: 5
            opacity: container.currentPage === 0 ? 1 : 0
            enabled: opacity > 0

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "By continuing, you accept our"
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: Resources.color("label/secondary", container.dark)
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter

                TextButton {
                    objectName: "termsLink"
                    text: "Terms of Service"
                    font.pixelSize: 13
                    font.underline: true
                    color: Resources.color("label/secondary", container.dark)
                    onTapped: container.showTerms = true
                }
                Text {
                    text: Texts.wording(" and ")
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    color: Resources.color("label/secondary", container.dark)
                }
                TextButton {
                    objectName: "privacyLink"
                    text: "Privacy Policy"
                    font.pixelSize: 13
                    font.underline: true
                    color: Resources.color("label/secondary", container.dark)
                    onTapped: container.showPrivacy = true
                }
            }
        }
    }

    Loader {
        objectName: "onboardingTermsCover"
        active: container.showTerms
        sourceComponent: WebPageCover {
            url: AppAddresses.termsPage
            close: function() { container.showTerms = false; }
        }
    }
    Loader {
        objectName: "onboardingPrivacyCover"
        active: container.showPrivacy
        sourceComponent: WebPageCover {
            url: AppAddresses.privacyPage
            close: function() { container.showPrivacy = false; }
        }
    }
}
