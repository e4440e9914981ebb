#pragma once

#include <QCoreApplication>
#include <QQuickWindow>

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A condition on what a frame shows, and the line said once it first does.
struct FrameMark
{
    const char *line;
    std::function<bool()> holds;
};

// For a start-up benchmark's child: says "first frame" on stdout as soon as
// the window's first frame is presented, from the render thread, before the
// GUI thread reacts to it (the app builds its tabs then). Then, for each
// mark, says its line once the first frame presented for which its
// condition held as the frame was synchronised (the GUI thread waits then,
// so a condition may read the items), and quits once every mark is said.
inline int reportFirstFrame(QQuickWindow *window, std::vector<FrameMark> marks = {})
{
    if (!window)
        return 1;
    struct State
    {
        std::vector<FrameMark> marks;
        std::unique_ptr<std::atomic<bool>[]> synced;
        std::unique_ptr<std::atomic<bool>[]> said;
        std::atomic<bool> first{false};
    };
    auto state = std::make_shared<State>();
    const size_t count = marks.size();
    state->marks = std::move(marks);
    state->synced = std::make_unique<std::atomic<bool>[]>(count);
    state->said = std::make_unique<std::atomic<bool>[]>(count);
    QObject::connect(
            window, &QQuickWindow::afterSynchronizing, window,
            [state, count] {
                for (size_t i = 0; i < count; ++i) {
                    if (!state->synced[i] && state->marks[i].holds())
                        state->synced[i] = true;
                }
            },
            Qt::DirectConnection);
    QObject::connect(
            window, &QQuickWindow::afterFrameEnd, window,
            [state, count] {
                if (!state->first.exchange(true))
                    std::fputs("first frame\n", stdout);
                bool done = true;
                for (size_t i = 0; i < count; ++i) {
                    if (state->synced[i] && !state->said[i].exchange(true))
                        std::printf("%s\n", state->marks[i].line);
                    done = done && state->said[i];
                }
                std::fflush(stdout);
                if (done)
                    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
            },
            Qt::DirectConnection);
    return QCoreApplication::exec();
}
