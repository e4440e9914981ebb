#pragma once

#include <QDateTime>

#include <optional>

// Dates in JSON: seconds, possibly fractional, since 2001-01-01 00:00:00 UTC
// (negative before).
namespace JSONDate {

// The earliest date the app uses: the start of year 1, UTC.
QDateTime distantPast();

// None for an invalid date.
std::optional<double> encode(const QDateTime &date);
// None for a non-finite number or one beyond the dates we can represent.
std::optional<QDateTime> decode(double seconds);

} // namespace JSONDate
