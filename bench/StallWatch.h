#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <ctime>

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
