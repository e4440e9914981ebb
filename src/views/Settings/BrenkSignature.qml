import QtQuick
import Varlo

// The form's last row: the maker's line and the app's version, centred.
Column {
    id: signature

    property string appVersion
    property bool dark: Resources.dark

    width: parent ? parent.width : 390
    spacing: 4

    Text {
        width: signature.width
        horizontalAlignment: Text.AlignHCenter
        text: AppAddresses.makerNotice
        textFormat: Text.PlainText
        font.pixelSize: 12
        font.weight: Font.Medium
        color: Resources.color("label/secondary", signature.dark)
    }
    Text {
        objectName: "versionLine"
        width: signature.width
        horizontalAlignment: Text.AlignHCenter
        text: "varlo v" + signature.appVersion
        textFormat: Text.PlainText
        font.pixelSize: 12
        font.weight: Font.Medium
        color: Resources.color("label/tertiary", signature.dark)
    }
}
