import QtQuick
import QtQuick.Dialogs
import Varlo

// The share sheet: what this desktop can do with the item.
Column {
    id: sheet

    property var activityItems: []
    property bool dark: Resources.dark
    signal done()

    width: parent ? parent.width : 390
    topPadding: 24
    spacing: 8

    ActivityViewModel {
        id: sharing
        activityItems: sheet.activityItems
    }

    Component.onCompleted: sharing.present()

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
        onTapped: saveDialog.open()
    }
    ShareAction {
        objectName: "openLinkAction"
        visible: sharing.canOpenLink
        text: Texts.text("shareSheet.openLink")
        dark: sheet.dark
        onTapped: { sharing.openLink(); sheet.done(); }
    }

    FileDialog {
        id: saveDialog
        fileMode: FileDialog.SaveFile
        defaultSuffix: "txt"
        onAccepted: { sharing.saveToFile(selectedFile); sheet.done(); }
    }
}
