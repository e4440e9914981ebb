import QtQuick
import Varlo

// Interim onboarding: one page whose Continue completes it, once.
InterimScreen {
    id: onboarding

    property var finish: function() {}
    property bool finished: false

    title: Texts.text("onboarding.welcome.title")
    screenName: "OnboardingView"

    Rectangle {
        objectName: "continueButton"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 48 }
        width: parent.width - 48
        height: 56
        radius: 28
        color: Resources.color("Tint/Primary", onboarding.dark)

        Text {
            anchors.centerIn: parent
            text: Texts.text("onboarding.button.next")
            textFormat: Text.PlainText
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: "white"
        }

        MouseArea {
            anchors.fill: parent
            onClicked: {
                if (onboarding.finished)
                    return;
                onboarding.finished = true;
                onboarding.finish();
            }
        }
    }
}
