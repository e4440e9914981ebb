#pragma once

#include <QDate>
#include <QString>

// The history section a conversation of `date` falls under on `today`, in
// the current locale: the locale's own words for today and yesterday, then
// "This month", then the month's name within this year, then the month and
// the year.
QString historySectionTitle(const QDate &date, const QDate &today);

// Makes the locale's words for today and yesterday ready before the first
// title needs them: their first making reads ICU's data for some milliseconds.
void prepareHistorySectionTitles();
