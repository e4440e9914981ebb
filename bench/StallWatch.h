#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <functional>

// The longest the main thread went without running a 1 ms timer, from the
// watch's making to the last look; and the most CPU time the main thread
// itself spent between two runs, which leaves out the time it waited for a
// core on a busy machine or for another thread.
class StallWatch
{
public:
    StallWatch()
    {
        clock.start();
        lastBusyMs = threadCpuMs();
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, [this] { tick(); });
        timer.start();
    }
    double longest()
    {
        tick();
        return longestMs;
    }
    double longestBusy()
    {
        tick();
        return longestBusyMs;
    }

private:
    static double threadCpuMs()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
    }

    void tick()
    {
        const double now = clock.nsecsElapsed() / 1e6;
        longestMs = std::max(longestMs, now - lastMs);
        lastMs = now;
        const double busy = threadCpuMs();
        longestBusyMs = std::max(longestBusyMs, busy - lastBusyMs);
        lastBusyMs = busy;
    }

    QTimer timer;
    QElapsedTimer clock;
    double lastMs = 0;
    double longestMs = 0;
    double lastBusyMs = 0;
    double longestBusyMs = 0;
};

// Waits until `done` holds, serving events and timers all the while; false
// after `timeoutMs`. QTest::qWaitFor sleeps 10 ms between its looks, and a
// watch would count each sleep as a stall of the app.
inline bool waitAwake(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    QTimer look; // wakes the loop to look again when nothing else does
    look.start(5);
    while (!done()) {
        if (waited.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}
