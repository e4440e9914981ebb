// The anchor of the start-up and idle benchmarks: an empty Qt Quick window,
// linked against Qt Quick alone, with one 20-point square turning endlessly
// (a full turn in 5 s), the floor of any animation.
//   empty_quick_window              says "first frame" on stdout at its first frame and quits
//   empty_quick_window --rest MS    prints its resident size in bytes after MS and quits

#include "FirstFrameReport.h"
#include "ProcessMemory.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\n"
                    "Window { width: 390; height: 844; visible: true; color: \"black\"\n"
                    "  Rectangle { width: 20; height: 20; color: \"white\"\n"
                    "    RotationAnimation on rotation { from: 0; to: 360; duration: 5000; loops: Animation.Infinite } } }");
    if (engine.rootObjects().isEmpty())
        return 1;
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 2 && arguments[1] == QLatin1String("--rest")) {
        QTimer::singleShot(arguments[2].toInt(), [] {
            std::printf("%.0f\n", statusBytes("VmRSS:"));
            std::fflush(stdout);
            QCoreApplication::quit();
        });
        return QCoreApplication::exec();
    }
    return reportFirstFrame(qobject_cast<QQuickWindow *>(engine.rootObjects().first()));
}
