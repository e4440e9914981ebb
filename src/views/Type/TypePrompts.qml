import QtQuick
import Varlo

// The grid of task kinds: two rows of three square tiles and one wide tile.
Column {
    id: grid

    property bool dark: Resources.dark
    property var tileData: function(category) { return ({}); }
    signal promptSelected(int category)

    readonly property real side: (width - 16) / 3

    spacing: 8

    Repeater {
        model: [[TypeViewModel.Maths, TypeViewModel.Text, TypeViewModel.Rewrite],
                [TypeViewModel.Essay, TypeViewModel.Summary, TypeViewModel.Other]]
        Row {
            required property var modelData
            spacing: 8
            Repeater {
                model: modelData
                CategoryTile {
                    required property int modelData
                    width: grid.side
                    height: grid.side
                    category: modelData
                    data_: grid.tileData(modelData)
                    dark: grid.dark
                    onTapped: grid.promptSelected(modelData)
                }
            }
        }
    }

    CategoryTile {
        width: grid.width
        wide: true
        category: TypeViewModel.Quizzes
        data_: grid.tileData(TypeViewModel.Quizzes)
        dark: grid.dark
        onTapped: grid.promptSelected(TypeViewModel.Quizzes)
    }
}
