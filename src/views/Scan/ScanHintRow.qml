import QtQuick
import Varlo

// The zoom button (or a clear square), the hint, and a clear square that
// keeps the hint centred.
Item {
    id: row

    required property ScanViewModel viewModel
    required property ScanScreen screen

    implicitHeight: Math.max(32, hint.visible ? hint.height : 0)

    Rectangle {
        id: zoomButton
        objectName: "zoomButton"
        anchors { left: parent.left; bottom: parent.bottom }
        width: 32
        height: 32
        radius: 16
        visible: !row.viewModel.isZoomButtonHidden
        color: Qt.rgba(0.2, 0.2, 0.2, 0.8)

        Text {
            anchors { fill: parent; margins: 4 }
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: row.viewModel.zoomLabel
            textFormat: Text.PlainText
            fontSizeMode: Text.Fit
            minimumPixelSize: 3
            font.pixelSize: 13
            font.weight: Font.Medium
            color: Resources.color("label/secondary", true)
        }

        ExclusiveTapHandler { onTapped: row.viewModel.toggleUltraWideCamera() }
    }

    Rectangle {
        id: hint
        objectName: "hint"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
        visible: row.screen.hintKind !== ScanScreen.NoHint
        readonly property real available: row.width - 2 * (32 + 4) - 14
        readonly property real grantWidth: grantAccess.visible ? grantAccess.implicitWidth : 0
        width: Math.min(hintText.implicitWidth + grantWidth, available) + 14
        height: Math.max(hintText.height, grantAccess.height) + 14
        radius: 8
        color: Qt.rgba(0.2, 0.2, 0.2, 0.8)

        // The permission hint ends in "Grant Access" in the tint colour.
        Row {
            anchors.centerIn: parent

            Text {
                id: hintText
                objectName: "hintText"
                width: Math.min(implicitWidth, hint.available - hint.grantWidth)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: row.screen.hintText + (grantAccess.visible ? " " : "")
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.Medium
                color: Resources.color("label/secondary", true)
            }
            Text {
                id: grantAccess
                objectName: "grantAccessText"
                visible: row.screen.hintKind === ScanScreen.PermissionHint
                anchors.bottom: hintText.bottom
                text: row.screen.permissionButtonText
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.Medium
                color: Resources.color("Tint/Primary", true)
            }
        }

        ExclusiveTapHandler { onTapped: row.screen.tapHint() }
    }
}
