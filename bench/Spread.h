#pragma once

#include <QList>

#include <algorithm>

// The smallest, middle and largest of a figure's runs.
struct Spread
{
    double min = 0;
    double median = 0;
    double max = 0;
};

inline Spread spread(QList<double> values)
{
    std::sort(values.begin(), values.end());
    if (values.isEmpty())
        return {};
    return {values.first(), values.at(values.size() / 2), values.last()};
}
