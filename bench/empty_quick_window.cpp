// The start-up benchmark's anchor: an empty Qt Quick window, linked against
// Qt Quick alone, that says so on stdout at its first frame and quits.

#include "FirstFrameReport.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\nWindow { width: 390; height: 844; visible: true }");
    if (engine.rootObjects().isEmpty())
        return 1;
    return reportFirstFrame(qobject_cast<QQuickWindow *>(engine.rootObjects().first()));
}
