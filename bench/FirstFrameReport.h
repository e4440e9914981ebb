#pragma once

#include <QCoreApplication>
#include <QQuickWindow>

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>

// For a start-up benchmark's child: says "first frame" on stdout as soon as
// the window's first frame is presented, from the render thread, before the
// GUI thread reacts to it (the app builds its tabs then). With `shows`, also
// says "shown" once the first frame presented for which `shows()` held as
// the frame was synchronised (the GUI thread waits then, so `shows` may read
// the items), and quits after that frame; else after the first.
inline int reportFirstFrame(QQuickWindow *window, std::function<bool()> shows = {})
{
    if (!window)
        return 1;
    struct Marks
    {
        std::atomic<bool> first{false};
        std::atomic<bool> synced{false};
        std::atomic<bool> shown{false};
    };
    auto marks = std::make_shared<Marks>();
    const bool waitsForShown = bool(shows);
    if (waitsForShown) {
        QObject::connect(
                window, &QQuickWindow::afterSynchronizing, window,
                [marks, shows] {
                    if (!marks->synced && shows())
                        marks->synced = true;
                },
                Qt::DirectConnection);
    }
    QObject::connect(
            window, &QQuickWindow::afterFrameEnd, window,
            [marks, waitsForShown] {
                bool done = false;
                if (!marks->first.exchange(true)) {
                    std::fputs("first frame\n", stdout);
                    done = !waitsForShown;
                }
                if (marks->synced && !marks->shown.exchange(true)) {
                    std::fputs("shown\n", stdout);
                    done = true;
                }
                std::fflush(stdout);
                if (done)
                    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
            },
            Qt::DirectConnection);
    return QCoreApplication::exec();
}
