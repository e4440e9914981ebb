import QtQuick
import Varlo

// The floating tab bar: one button per tab sharing the width equally. On the
// scan tab it has no panel behind it, so the camera shows through.
Item {
    id: bar

    required property RootNavigation navigation
    property bool dark: Resources.dark
    readonly property bool applyBackground: navigation.selectedTab !== "scan"

    // Set by the root view once the launch has settled: the frame that first
    // shows the bar is spared making the texture below.
    property bool layered: false

    implicitHeight: 72 + 8
    // Drawn once into a texture: over a moving screen it is not drawn anew
    // on every frame (the software scene graph repaints only what changed).
    layer.enabled: layered && GraphicsInfo.api !== GraphicsInfo.Software

    Rectangle {
        id: panel
        objectName: "tabBarPanel"
        anchors { fill: parent; leftMargin: 16; rightMargin: 16; bottomMargin: 8 }
        radius: 18
        // A translucent panel standing in for the regular material.
        color: {
            const c = Resources.color("bg/Elevated/Secondary", bar.dark);
            return bar.applyBackground ? Qt.rgba(c.r, c.g, c.b, 0.92) : "transparent";
        }
        border.width: bar.applyBackground ? 1 : 0
        border.color: {
            const c = Resources.color("label/tertiary", bar.dark);
            return Qt.rgba(c.r, c.g, c.b, 0.25);
        }

        // Taps between the buttons stay on the bar.
        PressBlocker {}

        Row {
            anchors { fill: parent; leftMargin: 4; rightMargin: 4 }

            Repeater {
                model: bar.navigation.tabs

                Item {
                    id: button

                    required property var modelData
                    readonly property bool selected: bar.navigation.selectedTab === modelData.tab
                    readonly property color tint: selected
                            ? Resources.color("Tint/Primary", bar.dark)
                            : Resources.color("label/primary", bar.dark)

                    objectName: "tab-" + modelData.tab
                    width: parent.width / bar.navigation.tabs.length
                    height: parent.height

                    Accessible.role: Accessible.PageTab
                    Accessible.name: modelData.title
                    Accessible.onPressAction: bar.navigation.select(modelData.tab)

                    Column {
                        anchors.centerIn: parent
                        spacing: 4

                        Image {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 32
                            height: 32
                            sourceSize: Qt.size(32, 32)
                            fillMode: Image.PreserveAspectFit
                            source: Resources.image(button.modelData.icon, button.tint)
                        }

                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: Math.min(implicitWidth, button.width)
                            text: button.modelData.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.pixelSize: 11
                            font.weight: Font.DemiBold
                            color: button.tint
                        }
                    }

                    ExclusiveTapHandler {
                        onTapped: bar.navigation.select(button.modelData.tab)
                    }
                }
            }
        }
    }
}
