import QtQuick
import Varlo

// The first-run pages. Continue on the last page runs `finish` once; a
// second after showing, the onboarding asks for tracking permission.
Rectangle {
    id: onboarding

    required property OnboardingViewModel viewModel
    property var finish: function() {}
    property bool dark: Resources.dark

    color: Resources.color("bg/Base/Primary", dark)

    Component.onCompleted: viewModel.appeared()

    Connections {
        target: onboarding.viewModel
        function onFinished() { onboarding.finish(); }
    }

    OnboardingContainerView {
        anchors.fill: parent
        viewModel: onboarding.viewModel
        dark: onboarding.dark
    }
}
