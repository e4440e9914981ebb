#pragma once

#include <QCoreApplication>
#include <QQuickWindow>

#include <cstdio>
#include <mutex>

// For a start-up benchmark's child: says so on stdout as soon as the window's
// first frame is presented, from the render thread, before the GUI thread
// reacts to it (the app builds its tabs then), and quits after that frame.
inline int reportFirstFrame(QQuickWindow *window)
{
    if (!window)
        return 1;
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
    QObject::connect(window, &QQuickWindow::frameSwapped, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    return QCoreApplication::exec();
}
