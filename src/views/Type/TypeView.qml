import QtQuick
import Varlo

// Interim task picker. Its tiles will call selectPrompt(category) for the
// chat categories, scanTap(category) for maths, text and quizzes, and
// tutorTap() for the tutor button.
InterimScreen {
    property var selectPrompt: function(category) {}
    property var scanTap: function(category) {}
    property var tutorTap: function() {}

    title: Texts.text("typeView.home")
    screenName: "TypeView"
}
