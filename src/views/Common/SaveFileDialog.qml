import QtQuick
import QtQuick.Dialogs
import Varlo

// Asks where to save a text file, offering `file`: the desktop's own dialog
// where the platform has one, else Qt's, fitted to the window and the scheme.
// It opens as soon as it is made.
FileDialog {
    id: dialog

    property url file
    property bool dark: Resources.dark

    fileMode: FileDialog.SaveFile
    acceptLabel: Texts.text("shareSheet.save")
    nameFilters: [Texts.text("shareSheet.textFiles")]
    defaultSuffix: "txt"
    // The app asks before replacing a file, in its own words.
    options: FileDialog.DontConfirmOverwrite

    // Set once the file mode is: a file that does not exist is refused before.
    Component.onCompleted: {
        selectedFile = file;
        open();
    }

    readonly property SaveDialogFit fit: SaveDialogFit {
        dialog: dialog
        colors: ({
            window: Resources.color("bg/Elevated/Primary", dialog.dark),
            windowText: Resources.color("label/primary", dialog.dark),
            text: Resources.color("label/primary", dialog.dark),
            buttonText: Resources.color("label/primary", dialog.dark),
            placeholderText: Resources.color("label/tertiary", dialog.dark),
            base: Resources.color("bg/Elevated/Secondary", dialog.dark),
            alternateBase: Resources.color("bg/Elevated/Tertiary", dialog.dark),
            button: Resources.color("fill/primary", dialog.dark),
            light: Resources.color("bg/Elevated/Secondary", dialog.dark),
            midlight: Resources.color("fill/primary", dialog.dark),
            mid: Resources.color("label/tertiary", dialog.dark),
            dark: Resources.color("label/tertiary", dialog.dark),
            shadow: "black",
            highlight: Resources.color("Tint/Primary", dialog.dark),
            highlightedText: "white"
        })
    }
}
