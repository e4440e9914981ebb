import QtQuick
import Varlo

// Rate, share, feedback and support, about us: each row asks the settings
// screen for what it shows.
FormSection {
    id: section

    property var rateAction: function() {}
    property var shareAction: function() {}
    property var feedbackAction: function() {}
    property var aboutUsAction: function() {}

    header: Texts.text("settings.about")

    SettingsButton {
        objectName: "rateRow"
        image: "Icons/star"
        text: Texts.text("settings.rateVarlo")
        showsSeparator: true
        dark: section.dark
        action: section.rateAction
    }
    SettingsButton {
        objectName: "shareRow"
        image: "Icons/share"
        text: Texts.text("settings.share")
        showsSeparator: true
        dark: section.dark
        action: section.shareAction
    }
    SettingsButton {
        objectName: "feedbackRow"
        image: "Icons/envelope"
        text: Texts.text("settings.feedback")
        showsSeparator: true
        dark: section.dark
        action: section.feedbackAction
    }
    SettingsButton {
        objectName: "aboutUsRow"
        image: "Icons/compass"
        text: Texts.text("settings.aboutUs")
        dark: section.dark
        action: section.aboutUsAction
    }
}
