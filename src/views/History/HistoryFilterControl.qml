import QtQuick
import QtQuick.Controls.Basic
import Varlo

// The history's filter: a menu of the stored kinds while none is chosen,
// then a chip with the kind's title that clears it.
Item {
    id: control

    required property HistoryViewModel viewModel
    property bool dark: Resources.dark
    readonly property bool filtered: viewModel.filterPrompt !== ""

    implicitWidth: filtered ? chip.implicitWidth : 40
    implicitHeight: 40
    // The width springs between menu and chip only from a tenth of a second after the list shows.
    property bool springs: false
    Timer { interval: 100; running: true; onTriggered: control.springs = true }
    Behavior on implicitWidth {
        enabled: control.springs
        SpringAnimation { spring: 4; damping: 1; epsilon: 0.25 }
    }
    clip: true

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Resources.color("fill/primary", control.dark)
    }

    Item {
        id: menuButton
        objectName: "filterMenuButton"
        anchors.fill: parent
        visible: !control.filtered

        FilterGlyph {
            anchors.centerIn: parent
            width: 18
            height: 18
            color: Resources.color("label/primary", control.dark)
        }

        ExclusiveTapHandler {
            onTapped: menu.popup(menuButton, 0, menuButton.height)
        }

        Menu {
            id: menu
            objectName: "filterMenu"
            // A tap outside only closes the menu; nothing is dimmed behind it.
            // It closes on the release: closed on the press, it would let the
            // tap handler beneath take that press and its release.
            modal: true
            dim: false
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnReleaseOutside
            palette.window: Resources.color("bg/Elevated/Primary", control.dark)
            palette.windowText: Resources.color("label/primary", control.dark)
            palette.light: Resources.color("fill/primary", control.dark)
            palette.midlight: Resources.color("fill/primary", control.dark)

            Instantiator {
                model: control.viewModel.prompts
                delegate: MenuItem {
                    id: kindItem
                    required property var modelData
                    text: modelData.title
                    onTriggered: control.viewModel.filterPrompt = modelData.type
                    // The kind's title, then its icon.
                    contentItem: Row {
                        spacing: kindItem.spacing
                        Text {
                            objectName: "filterKindTitle"
                            anchors.verticalCenter: parent.verticalCenter
                            text: kindItem.text
                            textFormat: Text.PlainText
                            font: kindItem.font
                            color: Resources.color("label/primary", control.dark)
                        }
                        ResourceImage {
                            objectName: "filterKindIcon"
                            anchors.verticalCenter: parent.verticalCenter
                            width: 24
                            height: 24
                            sourceSize: Qt.size(24, 24)
                            name: kindItem.modelData.icon
                            tint: Resources.color("label/primary", control.dark)
                        }
                    }
                }
                onObjectAdded: (index, object) => menu.insertItem(index, object)
                onObjectRemoved: (index, object) => menu.removeItem(object)
            }
        }
    }

    Item {
        id: chip
        objectName: "filterChip"
        anchors.right: parent.right
        implicitWidth: chipContent.implicitWidth
        width: implicitWidth
        height: 40
        visible: control.filtered

        Accessible.role: Accessible.Button
        Accessible.name: control.viewModel.filterPromptTitle
        Accessible.onPressAction: control.viewModel.filterPrompt = ""

        Row {
            id: chipContent
            height: parent.height
            spacing: 8
            leftPadding: 16
            rightPadding: 10

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: control.viewModel.filterPromptTitle
                textFormat: Text.PlainText
                font.pixelSize: 15
                font.weight: Font.Medium
                color: Resources.color("label/primary", control.dark)
            }

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                radius: 10
                color: Resources.color("fill/primary", control.dark)

                XMarkGlyph {
                    anchors.centerIn: parent
                    size: 6
                    lineWidth: 1.5
                    color: Resources.color("label/primary", control.dark)
                }
            }
        }

        ExclusiveTapHandler {
            onTapped: control.viewModel.filterPrompt = ""
        }
    }
}
