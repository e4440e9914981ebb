import QtQuick
import Varlo

// Terms, privacy and the open-source notice.
FormSection {
    id: section

    property var termsAction: function() {}
    property var privacyAction: function() {}
    property var packagesAction: function() {}

    header: Texts.text("settings.legal")

    SettingsButton {
        objectName: "termsRow"
        image: "Icons/doc"
        text: Texts.text("settings.terms")
        showsSeparator: true
        dark: section.dark
        action: section.termsAction
    }
    SettingsButton {
        objectName: "privacyRow"
        image: "Icons/shield"
        text: Texts.text("settings.privacy")
        showsSeparator: true
        dark: section.dark
        action: section.privacyAction
    }
    SettingsButton {
        objectName: "packagesRow"
        image: "Icons/openSource"
        text: Texts.text("settings.osPackages")
        dark: section.dark
        action: section.packagesAction
    }
}
