#pragma once

#include <QElapsedTimer>
#include <QList>

#include <algorithm>

// The value below which this fraction of the runs fall (0.5: the median).
inline double percentile(QList<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    const qsizetype index = qMin(values.size() - 1, qsizetype(fraction * (values.size() - 1) + 0.5));
    return values.value(index);
}

inline double millisecondsSince(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}
