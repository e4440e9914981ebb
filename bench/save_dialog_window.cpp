// The first-touch benchmark's floor under the first "Save to File": a
// program of its own linked against Qt Quick alone. Once its window is at
// rest it makes Qt's save dialog, its module loaded only then as in the
// app, and opens it. Prints, as the benchmark's roads do, the main thread's
// longest stall and its own longest work from then until the dialog is open
// and the window has settled.

#include "LoopWait.h"
#include "SceneWindow.h"
#include "StallWatch.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QStandardPaths>

#include <cstdio>

namespace {

const char *const scene = R"qml(
import QtQuick
Window {
    id: window
    width: 390; height: 844; visible: true; color: "white"
    property var dialog: null
    function openDialog() {
        dialog = Qt.createQmlObject('import QtQuick; import QtQuick.Dialogs
            FileDialog {
                fileMode: FileDialog.SaveFile
                nameFilters: ["Text files (*.txt)"]
                defaultSuffix: "txt"
                options: FileDialog.DontConfirmOverwrite
                Component.onCompleted: open()
            }', window, "saveDialog");
    }
    readonly property bool opened: dialog !== null && dialog.visible
}
)qml";

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QQmlApplicationEngine engine;
    QQuickWindow *window = restingSceneWindow(engine, scene);
    if (!window)
        return 1;
    StallWatch watch;
    QMetaObject::invokeMethod(window, "openDialog");
    if (!waitInLoop([window] { return window->property("opened").toBool(); }, 10000)
        || !drawnAndSettled(window, 2, 300))
        return 1;
    std::printf("{\"open\":%.3f,\"openBusy\":%.3f}\n", watch.longest(), watch.longestBusy());
    return 0;
}
