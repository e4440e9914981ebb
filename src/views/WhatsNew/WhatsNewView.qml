import QtQuick
import Varlo

// Interim what's-new pages; the sheet's close button ends them.
InterimScreen {
    title: Texts.text("whatsNew.badge")
    screenName: "WhatsNewView"
}
