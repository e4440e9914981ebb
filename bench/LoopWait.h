#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickWindow>
#include <QTimer>

#include <functional>

// Waits inside a running event loop until `done` holds, looking every few
// milliseconds; false when `timeoutMs` pass first. Unlike QTest::qWaitFor,
// which sleeps 10 ms between its turns of the loop, the main thread never
// sleeps here, so a stall watch sees the app and not the wait.
inline bool waitInLoop(const std::function<bool()> &done, int timeoutMs)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer look;
    look.setInterval(4);
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    look.start();
    loop.exec();
    return done();
}

// Runs the loop until the window has drawn a frame and then none for
// `quietMs`: every motion and every late drawing has ended. False when it
// still draws after `timeoutMs`.
inline bool quietInLoop(QQuickWindow *window, int quietMs, int timeoutMs)
{
    QElapsedTimer sinceFrame;
    bool drawn = false;
    const auto counter = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        drawn = true;
        sinceFrame.start();
    });
    window->update();
    const bool quiet = waitInLoop([&] { return drawn && sinceFrame.elapsed() >= quietMs; }, timeoutMs);
    QObject::disconnect(counter);
    return quiet;
}

// Runs the loop until `frames` more frames are drawn and `settleMs` have passed.
inline bool drawnAndSettled(QQuickWindow *window, int frames, int settleMs)
{
    int swapped = 0;
    const auto counter = QObject::connect(window, &QQuickWindow::frameSwapped, [&swapped] { ++swapped; });
    window->update();
    QElapsedTimer clock;
    clock.start();
    const bool drawn = waitInLoop([&] { return swapped >= frames && clock.elapsed() >= settleMs; }, 10000);
    QObject::disconnect(counter);
    return drawn;
}
