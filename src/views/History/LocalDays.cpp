#include "views/History/LocalDays.h"

QDate LocalDays::dateOf(const QDateTime &instant)
{
    const qint64 milliseconds = instant.toMSecsSinceEpoch();
    if (m_date.isValid() && milliseconds >= m_start && milliseconds < m_end)
        return m_date;
    m_date = instant.toLocalTime().date();
    // A day's start may not be midnight where the clocks change at midnight.
    m_start = m_date.startOfDay().toMSecsSinceEpoch();
    m_end = m_date.addDays(1).startOfDay().toMSecsSinceEpoch();
    return m_date;
}
