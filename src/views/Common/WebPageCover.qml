import QtQuick
import Varlo

// The full-screen cover of a web page. This desktop has no in-app browser:
// the cover hands the page to the desktop's browser and closes at once, so
// a second tap opens the page again.
Item {
    id: cover

    required property string url
    // Clears the flag that presents the cover.
    property var close: function() {}

    WebPageViewModel {
        id: page
        url: cover.url
    }

    Component.onCompleted: {
        page.open();
        Qt.callLater(cover.close);
    }
}
