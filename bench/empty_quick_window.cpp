// The start-up benchmark's anchor: an empty Qt Quick window, linked against
// Qt Quick alone, that says so on stdout at its first frame and quits.

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <cstdio>
#include <mutex>

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\nWindow { width: 390; height: 844; visible: true }");
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    // As the benchmark's app child reports it: when the frame is presented.
    QObject::connect(
            window, &QQuickWindow::afterFrameEnd, window,
            [] {
                static std::once_flag once;
                std::call_once(once, [] {
                    std::fputs("first frame\n", stdout);
                    std::fflush(stdout);
                });
            },
            Qt::DirectConnection);
    QObject::connect(window, &QQuickWindow::frameSwapped, &application, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    return QGuiApplication::exec();
}
