/*
 * Converts QDateTime values to and from seconds relative to 2001-01-01 UTC, working in
 * milliseconds since the Unix epoch. encode refuses invalid dates, and decode refuses non-finite
 * or out-of-range numbers.
 */
#include "common/JSONDate.h"

#include <cmath>

namespace {

QDateTime referenceDate()
{
    return QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
}

} // namespace

namespace JSONDate {

QDateTime distantPast()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
}

std::optional<double> encode(const QDateTime &date)
{
    if (!date.isValid())
        return std::nullopt;
    // Example: 2001-01-02 00:00 UTC is 86,400,000 ms after the reference, so it encodes as
    // 86400.0.
    return double(date.toMSecsSinceEpoch() - referenceDate().toMSecsSinceEpoch()) / 1000.0;
}

std::optional<QDateTime> decode(double seconds)
{
    // Far wider than any date the app writes, and safe from overflow below.
    constexpr double limit = 1e13;
    if (!std::isfinite(seconds) || std::abs(seconds) > limit)
        return std::nullopt;
    // Rounds to whole milliseconds, so 86400.25 becomes 86,400,250 ms.
    const qint64 milliseconds = std::llround(seconds * 1000.0);
    const QDateTime date = QDateTime::fromMSecsSinceEpoch(
        referenceDate().toMSecsSinceEpoch() + milliseconds, Qt::UTC);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace JSONDate
