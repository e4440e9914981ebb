import QtQuick
import Varlo

// The hint row over the button row, at the bottom of a scan screen.
Column {
    id: controls

    required property ScanViewModel viewModel
    required property ScanScreen screen

    ScanHintRow {
        x: 16
        width: controls.width - 32
        viewModel: controls.viewModel
        screen: controls.screen
    }

    Item { width: 1; height: 24 }

    ScanButtonRow {
        anchors.horizontalCenter: parent.horizontalCenter
        viewModel: controls.viewModel
        screen: controls.screen
    }

    Item { width: 1; height: 8 }
}
