import QtQuick
import Varlo

// Makes one answer preview out of sight, between frames, and lets it go. The
// first preview of the app's life loads its fonts and runs its bindings for
// the first time, which would hold the frame its reply arrives in.
Loader {
    id: warmUp

    visible: false
    asynchronous: true
    onLoaded: Qt.callLater(() => warmUp.active = false)

    sourceComponent: AnswerPreview {
        width: 354
        model: AnyResponseViewModel {
            text: "Title: A title\nSubtitle: A subtitle\nA body."
        }
    }
}
