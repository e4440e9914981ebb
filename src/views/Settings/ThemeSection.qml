import QtQuick
import Varlo

// The appearance choice: system, light and dark tiles side by side, the
// chosen one marked. A tap hands the theme to `choose`.
FormSection {
    id: section

    // "system", "light" or "dark".
    property string theme
    // function(theme: string)
    property var choose: function(theme) {}

    header: Texts.text("theme.theme")
    footer: Texts.text("settings.systemInfo")

    Column {
        width: parent.width
        padding: 16
        spacing: 16

        Text {
            text: Texts.text("settings.appearance")
            textFormat: Text.PlainText
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: Resources.color("label/primary", section.dark)
        }

        Row {
            id: tiles
            width: parent.width - 32
            spacing: 17

            Repeater {
                model: ["system", "light", "dark"]

                ThemeSelection {
                    required property string modelData
                    objectName: "themeTile_" + modelData
                    width: (tiles.width - 2 * tiles.spacing) / 3
                    option: modelData
                    isSelected: section.theme === modelData
                    dark: section.dark
                    action: function() { section.choose(modelData); }
                }
            }
        }
    }
}
