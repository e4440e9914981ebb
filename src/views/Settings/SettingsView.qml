import QtQuick
import Varlo

// Interim settings screen.
InterimScreen {
    title: Texts.text("typeView.settings")
    screenName: "SettingsView"
}
