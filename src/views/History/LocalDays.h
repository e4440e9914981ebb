#pragma once

#include <QDate>
#include <QDateTime>

// Turns instants into days of the local calendar, converting only when an
// instant falls outside the day found last: a sorted history has many
// conversations to a day, and each conversion asks the time zone.
class LocalDays
{
public:
    QDate dateOf(const QDateTime &instant);

private:
    // The last day found, as [start, end) in milliseconds since 1970 UTC.
    qint64 m_start = 0;
    qint64 m_end = 0;
    QDate m_date;
};
