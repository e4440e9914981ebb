import QtQuick
import Varlo

// The window's content: the splash at launch, then the first-run onboarding
// or the five tabs under the floating tab bar, the camera-permission card
// over everything, and the chat and what's-new sheets. Every screen comes
// from the builder; this view touches no service.
Item {
    id: root

    required property RootViewModel viewModel
    required property RootNavigation navigation
    required property ViewsBuilder builder

    ColorSchemeController {
        id: scheme
        preferredScheme: root.viewModel.colorScheme
    }

    Binding {
        target: Resources
        property: "dark"
        value: scheme.dark
    }

    // Everything below the splash is made once the first frame, which shows
    // the splash alone, is on screen. It is loaded by address: a type named
    // here would be compiled, with all it imports, before that frame (the
    // builder has it loaded off the main thread while that frame is drawn).
    Loader {
        objectName: "rootLayers"
        anchors.fill: parent
        active: !root.viewModel.showSplash
        Component.onCompleted: setSource(Qt.resolvedUrl("RootLayers.qml"), {
            viewModel: root.viewModel,
            navigation: root.navigation,
            builder: root.builder
        })
    }

    SplashScreen {
        objectName: "splash"
        anchors.fill: parent
        opacity: root.viewModel.showSplash ? 1 : 0
        visible: opacity > 0
        // Its fade starts a hair below opaque, so the frame that first draws
        // the screens beneath already shows them, not the one after it.
        Behavior on opacity { NumberAnimation { from: 0.996; duration: 350; easing.type: Easing.InOutQuad } }
        onVisibleChanged: if (!visible) root.viewModel.settleLaunch()

        // Nothing below takes input while the splash shows; once it fades,
        // Home is there to be tapped.
        PressBlocker { enabled: root.viewModel.showSplash }
    }

    // Start-up has ended once the first frame with the root view is shown.
    Connections {
        target: root.Window.window
        enabled: root.viewModel.showSplash
        function onFrameSwapped() { root.viewModel.endSplash(); }
    }
}
