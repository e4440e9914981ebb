import QtQuick
import QtQuick.Controls
import Varlo

// The settings tab: the why row with the powered-by line, the theme choice,
// the about and legal sections and the signature. Every sheet, cover and
// alert the rows ask for is built only while it shows.
Rectangle {
    id: settings

    required property SettingsViewModel viewModel
    property bool isShowingShareSheet: false
    property bool isNavigationActive: false
    property bool showAboutUs: false
    property bool showPrivacy: false
    property bool showTerms: false
    property bool isPackagePresented: false
    property bool dark: Resources.dark
    // Sheets cover the whole window, tab bar included.
    readonly property Item sheetLayer: Window.window ? Window.window.contentItem : settings

    color: Resources.color("bg/Base/Primary", dark)

    TitleBar {
        id: navigationBar
        objectName: "settingsTitleBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: Texts.text("settings.settings")
        flickable: form
        dark: settings.dark
    }

    Flickable {
        id: form
        objectName: "settingsForm"
        anchors { left: parent.left; right: parent.right; top: navigationBar.bottom; bottom: parent.bottom }
        contentHeight: largeTitle.height + rows.height
        clip: true

        LargeTitle {
            id: largeTitle
            text: navigationBar.title
            dark: settings.dark
        }

        Column {
            id: rows
            y: largeTitle.height
            width: form.width
            topPadding: 8
            // The screen's own clear 80 points; the root already keeps the tab bar's 80 free.
            bottomPadding: 80
            spacing: 24

            Column {
                width: parent.width
                spacing: 8

                FormSection {
                    dark: settings.dark

                    SettingsButton {
                        objectName: "whyRow"
                        image: "Icons/varloStars"
                        text: Texts.text("settings.whyVarlo")
                        subText: Texts.text("settings.learnBenefits")
                        applyGradient: false
                        isAppIcon: true
                        verticalPadding: 0
                        rowInset: 16
                        dark: settings.dark
                        action: function() {
                            settings.viewModel.whyVarloClicked();
                            settings.isNavigationActive = true;
                        }
                    }
                }
                PoweredByChatGPT { dark: settings.dark }
            }

            ThemeSection {
                objectName: "themeSection"
                theme: settings.viewModel.theme
                choose: function(theme) { settings.viewModel.chooseTheme(theme); }
                dark: settings.dark
            }

            AboutSection {
                dark: settings.dark
                rateAction: function() { settings.viewModel.rateApp(); }
                shareAction: function() { settings.isShowingShareSheet = true; }
                feedbackAction: function() { settings.viewModel.requestSupportMail(); }
                aboutUsAction: function() { settings.showAboutUs = true; }
            }

            LegalSection {
                dark: settings.dark
                termsAction: function() { settings.showTerms = true; }
                privacyAction: function() { settings.showPrivacy = true; }
                packagesAction: function() { settings.isPackagePresented = true; }
            }

            BrenkSignature {
                objectName: "signature"
                appVersion: settings.viewModel.appVersion
                dark: settings.dark
            }
        }
    }

    Component {
        id: shareComponent
        ActivityViewController {
            activityItems: [AppAddresses.storePage]
            dark: settings.dark
            onDone: settings.isShowingShareSheet = false
        }
    }
    Sheet {
        objectName: "shareAppSheet"
        parent: settings.sheetLayer
        presented: settings.isShowingShareSheet
        onDismissed: settings.isShowingShareSheet = false
        mediumHeight: true
        closesOnTapOutside: true
        build: parent => shareComponent.createObject(parent)
    }

    Component {
        id: mailComponent
        MailView {
            recipients: settings.viewModel.supportRecipients
            messageBody: settings.viewModel.diagnosticsMessage
            dark: settings.dark
            onFinished: settings.viewModel.isShowingMailView = false
        }
    }
    Sheet {
        objectName: "supportMailSheet"
        parent: settings.sheetLayer
        showsCloseButton: false
        presented: settings.viewModel.isShowingMailView
        onDismissed: settings.viewModel.isShowingMailView = false
        build: parent => mailComponent.createObject(parent)
    }

    Loader {
        objectName: "noMailAlert"
        active: settings.viewModel.alertNoMail
        sourceComponent: Alert {
            title: Texts.text("settings.mailNotSetup")
            dark: settings.dark
            onClosed: settings.viewModel.alertNoMail = false
        }
    }

    Component {
        id: whyComponent
        WhyVarloView { dark: settings.dark }
    }
    Sheet {
        objectName: "whyVarloSheet"
        parent: settings.sheetLayer
        showsCloseButton: false
        presented: settings.isNavigationActive
        onDismissed: settings.isNavigationActive = false
        build: parent => whyComponent.createObject(parent)
    }

    Loader {
        objectName: "aboutUsCover"
        active: settings.showAboutUs
        sourceComponent: WebPageCover {
            url: AppAddresses.makerSite
            close: function() { settings.showAboutUs = false; }
        }
    }
    Loader {
        objectName: "termsCover"
        active: settings.showTerms
        sourceComponent: WebPageCover {
            url: AppAddresses.termsPage
            close: function() { settings.showTerms = false; }
        }
    }
    Loader {
        objectName: "privacyCover"
        active: settings.showPrivacy
        sourceComponent: WebPageCover {
            url: AppAddresses.privacyPage
            close: function() { settings.showPrivacy = false; }
        }
    }

    Component {
        id: packagesComponent
        OpenSourcePackagesSheet {
            id: packages
            notice: settings.viewModel.openSourceNoticeFitting(packages.ruleLength)
            dark: settings.dark
        }
    }
    Sheet {
        objectName: "packagesSheet"
        parent: settings.sheetLayer
        showsCloseButton: false
        presented: settings.isPackagePresented
        onDismissed: settings.isPackagePresented = false
        build: parent => packagesComponent.createObject(parent)
    }
}
