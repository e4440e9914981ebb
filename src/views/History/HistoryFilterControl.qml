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

        // Under the button, its trailing edge on the button's.
        ExclusiveTapHandler {
            onTapped: menu.popup(menuButton, menuButton.width - menu.width, menuButton.height + 8)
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
            // Kept clear of the window's edges.
            margins: 8
            palette.windowText: Resources.color("label/primary", control.dark)
            palette.light: Resources.color("fill/primary", control.dark)
            palette.midlight: Resources.color("fill/primary", control.dark)

            background: Rectangle {
                objectName: "filterMenuBackground"
                implicitWidth: 250
                radius: 12
                color: Resources.color("bg/Elevated/Primary", control.dark)

                ShapeShadow {
                    objectName: "filterMenuShadow"
                    offset: 4
                    glowRadius: 16
                    tintOpacity: 0.15
                }
            }

            Instantiator {
                model: control.viewModel.prompts
                delegate: MenuItem {
                    id: kindItem
                    required property var modelData
                    text: modelData.title
                    onTriggered: control.viewModel.filterPrompt = modelData.type
                    leftPadding: 16
                    rightPadding: 16
                    // The kind's title at the leading side, its icon in a column at the trailing side.
                    contentItem: Item {
                        implicitWidth: kindTitle.implicitWidth + kindItem.spacing + kindIcon.width
                        implicitHeight: Math.max(kindTitle.implicitHeight, kindIcon.height)
                        Text {
                            id: kindTitle
                            objectName: "filterKindTitle"
                            anchors { left: parent.left; right: kindIcon.left; rightMargin: kindItem.spacing; verticalCenter: parent.verticalCenter }
                            text: kindItem.text
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: kindItem.font
                            color: Resources.color("label/primary", control.dark)
                        }
                        ResourceImage {
                            id: kindIcon
                            objectName: "filterKindIcon"
                            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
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
