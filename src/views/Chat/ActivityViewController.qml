import QtQuick
import Varlo

// The share sheet: what this desktop can do with the item.
Column {
    id: sheet

    property var activityItems: []
    // The chat's title: the name a saved file is offered.
    property string fileTitle
    property bool dark: Resources.dark
    signal done()

    // The save dialog is made while the student chooses a file, starting on this one.
    property bool choosingFile: false
    property url fileOffered

    width: parent ? parent.width : 390
    topPadding: 24
    spacing: 8

    ActivityViewModel {
        id: sharing
        activityItems: sheet.activityItems
        // The sheet closes once the file is written; a failure keeps it open.
        onSavedToFile: sheet.done()
    }

    Component.onCompleted: sharing.present()

    // The file is kept: the student chooses again, from the same name.
    function chooseAgain() {
        fileOffered = sharing.fileToReplace;
        choosingFile = true;
        // Last: it unloads the question that calls this.
        sharing.keepFile();
    }

    Text {
        x: 24
        width: sheet.width - 48
        text: String(sheet.activityItems.length > 0 ? sheet.activityItems[0] : "")
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 3
        wrapMode: Text.Wrap
        font.pixelSize: 13
        color: Resources.color("label/secondary", sheet.dark)
    }

    ShareAction {
        objectName: "copyAction"
        text: Texts.text("shareSheet.copy")
        dark: sheet.dark
        onTapped: { sharing.copy(); sheet.done(); }
    }
    ShareAction {
        objectName: "saveAction"
        text: Texts.text("shareSheet.saveToFile")
        dark: sheet.dark
        onTapped: {
            sheet.fileOffered = sharing.suggestedFile(sheet.fileTitle);
            sheet.choosingFile = true;
        }
    }
    ShareAction {
        objectName: "openLinkAction"
        visible: sharing.canOpenLink
        text: Texts.text("shareSheet.openLink")
        dark: sheet.dark
        onTapped: { sharing.openLink(); sheet.done(); }
    }

    // The dialogs lie over the window, not in the sheet's column. The save
    // dialog loads by address and off the main thread: its module is needed
    // once a student saves, and would otherwise load with every chat.
    Loader {
        visible: false
        active: sheet.choosingFile
        asynchronous: true
        onActiveChanged: if (active) setSource("../Common/SaveFileDialog.qml", {
            objectName: "saveDialog",
            parentWindow: sheet.Window.window,
            title: Texts.text("shareSheet.saveToFile"),
            file: sheet.fileOffered,
            dark: sheet.dark
        })
        onLoaded: {
            const dialog = item;
            dialog.dark = Qt.binding(() => sheet.dark);
            dialog.accepted.connect(() => {
                const chosen = dialog.selectedFile;
                sheet.choosingFile = false;
                sharing.saveToFile(chosen);
            });
            dialog.rejected.connect(() => {
                sheet.choosingFile = false;
                sheet.done();
            });
        }
    }

    Loader {
        visible: false
        active: sharing.fileToReplace.toString() !== ""
        sourceComponent: Item {
            ConfirmationDialog {
                id: replaceDialog
                objectName: "replaceFileDialog"
                property bool replacing: false
                visible: true
                title: Texts.text("shareSheet.replaceTitle")
                message: Texts.text("shareSheet.replaceMessage")
                actionText: Texts.text("shareSheet.replace")
                destructive: true
                dark: sheet.dark
                onConfirmed: { replacing = true; sharing.replaceFile(); }
                onClosed: if (!replacing) sheet.chooseAgain()
            }
        }
    }

    Loader {
        objectName: "saveFailedAlert"
        visible: false
        active: sharing.saveFailure !== ""
        sourceComponent: Alert {
            title: sharing.saveFailure
            dark: sheet.dark
            onClosed: sharing.clearSaveFailure()
        }
    }
}
