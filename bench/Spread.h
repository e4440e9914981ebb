#pragma once

#include <QList>
#include <QString>

#include <algorithm>

// The smallest, middle and largest of a figure's runs.
struct Spread
{
    double min = 0;
    double median = 0;
    double max = 0;

    // "min / median / max", to `decimals` places.
    QString text(int decimals) const
    {
        return QStringLiteral("%1 / %2 / %3")
            .arg(min, 0, 'f', decimals)
            .arg(median, 0, 'f', decimals)
            .arg(max, 0, 'f', decimals);
    }
};

inline Spread spread(QList<double> values)
{
    std::sort(values.begin(), values.end());
    if (values.isEmpty())
        return {};
    return {values.first(), values.at(values.size() / 2), values.last()};
}
