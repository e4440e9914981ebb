#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

// The longest the main thread went without running a 1 ms timer, from the
// watch's making to the last look.
class StallWatch
{
public:
    StallWatch()
    {
        clock.start();
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, [this] { tick(); });
        timer.start();
    }
    double longest()
    {
        tick();
        return longestMs;
    }

private:
    void tick()
    {
        const double now = clock.nsecsElapsed() / 1e6;
        longestMs = std::max(longestMs, now - lastMs);
        lastMs = now;
    }

    QTimer timer;
    QElapsedTimer clock;
    double lastMs = 0;
    double longestMs = 0;
};
